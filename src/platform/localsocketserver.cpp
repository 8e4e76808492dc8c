#include "platform/localsocketserver.h"

#include "platform/localsocketconnection.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// How long accepting rests when the process is out of descriptors: the waiting peer keeps
// the socket readable, so without a rest its notifier would fire without pause.
constexpr int kOutOfDescriptorsRestMs = 250;

} // namespace

LocalSocketServer::LocalSocketServer(QObject *parent) : QObject(parent) {}

LocalSocketServer::~LocalSocketServer()
{
    close();
}

bool LocalSocketServer::listen(const QString &path, Limits limits)
{
    close();
    limits_ = limits;
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || size_t(name.size()) >= sizeof(address.sun_path)) {
        error_ = QStringLiteral("socket path too long");
        return false;
    }
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    ::unlink(name.constData());
    // Nobody can connect before listen(), so the file is the owner's alone from the start.
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0
        || ::chmod(name.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 16) != 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        ::unlink(name.constData());
        return false;
    }
    fd_ = fd;
    path_ = path;
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &LocalSocketServer::acceptPending);
    return true;
}

void LocalSocketServer::close()
{
    if (fd_ < 0)
        return;
    delete notifier_;
    notifier_ = nullptr;
    ::close(fd_);
    fd_ = -1;
    ::unlink(QFile::encodeName(path_).constData());
}

int LocalSocketServer::openConnections() const
{
    int open = 0;
    for (const LocalSocketConnection *c : findChildren<LocalSocketConnection *>(Qt::FindDirectChildrenOnly))
        open += c->isOpen() ? 1 : 0;
    return open;
}

void LocalSocketServer::acceptPending()
{
    int open = openConnections();
    while (fd_ >= 0) {
        const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                pauseAccepting();
            return; // none left (EAGAIN), or a client that went away meanwhile
        }
        if (open >= limits_.maxOpen) {
            ::close(client); // the peer sees the end at once and may try again
            continue;
        }
        ++open;
        Q_EMIT newConnection(new LocalSocketConnection(client, this, limits_.lifetimeMs));
    }
}

void LocalSocketServer::pauseAccepting()
{
    notifier_->setEnabled(false);
    QTimer::singleShot(kOutOfDescriptorsRestMs, notifier_, [notifier = notifier_] { notifier->setEnabled(true); });
}
