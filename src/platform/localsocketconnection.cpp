/*
 * Wraps one accepted Unix socket: a notifier reads whatever bytes arrive into pending_ and signals
 * readyRead. A closed peer, a failed read or an expired lifetime ends in abort(), which closes the
 * socket and deletes the object later. exchange() is the client side, blocking with retries until
 * it gets a one-byte answer or the deadline passes.
 */
#include "platform/localsocketconnection.h"

#include <QFile>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// send may take only part of the data, so this loops. EINTR retries, while any other failure or a
// zero-byte send gives false. MSG_NOSIGNAL makes a closed peer show up as an error rather than
// SIGPIPE.
bool writeAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// Used as the poll timeout. An expired deadline still waits 1 ms, and the wait is capped at one
// hour.
int remainingMs(const QDeadlineTimer &deadline)
{
    return int(std::clamp<qint64>(deadline.remainingTime(), 1, 60 * 60 * 1000));
}

} // namespace

LocalSocketConnection::LocalSocketConnection(int fd, QObject *parent, int lifetimeMs)
    : QObject(parent), fd_(fd), notifier_(new QSocketNotifier(fd, QSocketNotifier::Read, this))
{
    connect(notifier_, &QSocketNotifier::activated, this, &LocalSocketConnection::readAvailable);
    if (lifetimeMs > 0)
        QTimer::singleShot(lifetimeMs, this, [this] {
            if (fd_ >= 0)
                abort();
        });
}

LocalSocketConnection::~LocalSocketConnection()
{
    delete notifier_; // before its socket closes
    if (fd_ >= 0)
        ::close(fd_);
}

bool LocalSocketConnection::write(const QByteArray &bytes)
{
    return fd_ >= 0 && writeAll(fd_, bytes.constData(), bytes.size());
}

void LocalSocketConnection::abort()
{
    // Disabled first so the notifier never watches a descriptor number that is already closed.
    notifier_->setEnabled(false);
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    deleteLater();
}

void LocalSocketConnection::readAvailable()
{
    char buffer[16384];
    // Non-blocking, so a spurious wakeup returns EAGAIN instead of stalling the event loop.
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
        return;
    if (n <= 0) {
        abort(); // the other end closed, or the connection failed
        return;
    }
    pending_.append(buffer, n);
    Q_EMIT readyRead();
}

char LocalSocketConnection::exchange(const QString &path, const QByteArray &request, QDeadlineTimer deadline)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // The path needs room for its terminating NUL in the zeroed address; a longer one returns 0 at
    // once.
    if (size_t(name.size()) >= sizeof(address.sun_path))
        return 0;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    while (!deadline.hasExpired()) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return 0;
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0) {
            ::close(fd);
            // The running program may still be starting up before it listens.
            QThread::msleep(100);
            continue;
        }
        char answer = 0;
        bool closedUnanswered = true;
        if (writeAll(fd, request.constData(), request.size())) {
            pollfd readable = {fd, POLLIN, 0};
            while (::poll(&readable, 1, remainingMs(deadline)) < 0 && errno == EINTR) {
            }
            // A timeout leaves revents 0, so the loop returns 0. A hang-up without data, a failed
            // read or a failed write counts as closed unanswered and retries after 100 ms.
            closedUnanswered = readable.revents != 0;
            if (readable.revents & POLLIN)
                closedUnanswered = ::recv(fd, &answer, 1, 0) != 1;
        }
        ::close(fd);
        if (answer != 0 || !closedUnanswered)
            return answer;
        QThread::msleep(100);
    }
    return 0;
}
