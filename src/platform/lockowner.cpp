#include "platform/lockowner.h"

#include <QFile>
#include <QList>
#include <QSysInfo>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <limits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace LockOwner {

namespace {

// Far beyond what QLockFile writes; the rest of a larger file is not looked at.
constexpr qsizetype kMaxContents = 4096;

QByteArray commandName(const QByteArray &procEntry)
{
    QFile comm(QByteArray("/proc/" + procEntry + "/comm"));
    if (!comm.open(QIODevice::ReadOnly))
        return {};
    return comm.read(256).trimmed();
}

qint64 ageMs(const struct stat &info)
{
    timespec now = {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return (qint64(now.tv_sec) - info.st_mtim.tv_sec) * 1000 + (now.tv_nsec - info.st_mtim.tv_nsec) / 1000000;
}

QByteArray readAll(int fd)
{
    QByteArray data(kMaxContents, Qt::Uninitialized);
    qsizetype have = 0;
    while (have < data.size()) {
        const ssize_t n = ::pread(fd, data.data() + have, size_t(data.size() - have), have);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        have += n;
    }
    data.truncate(have);
    return data;
}

bool sameFile(const struct stat &a, const struct stat &b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

} // namespace

Verdict judge(const QByteArray &contents, qint64 ageMs, const QString &thisHost,
              const std::function<bool(qint64 pid)> &isRunningProgram)
{
    const QList<QByteArray> lines = contents.split('\n');
    bool ok = false;
    const qint64 pid = lines.value(0).trimmed().toLongLong(&ok);
    if (!ok || pid <= 0 || lines.size() < 3) {
        // A time well in the future is a clock's fault, not a writer at work.
        const bool justMade = ageMs > -kFillTimeMs && ageMs < kFillTimeMs;
        return justMade ? Verdict::Unsettled : Verdict::Stale;
    }
    const QString host = QString::fromUtf8(lines.at(2).trimmed());
    // A copy on another host sharing this folder cannot answer on our socket.
    if (!host.isEmpty() && host != thisHost)
        return Verdict::Stale;
    return isRunningProgram(pid) ? Verdict::Live : Verdict::Stale;
}

bool isRunningProgram(qint64 pid)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return false;
    const QByteArray theirs = commandName(QByteArray::number(pid));
    // Where /proc hides other processes the id alone must do.
    if (theirs.isEmpty())
        return true;
    return theirs == commandName("self");
}

bool removeIfStale(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            return errno == ENOENT;
        struct stat info = {};
        // The same lock QLockFile takes: a live holder keeps it for as long as it runs.
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return false;
        }
        const qint64 age = ageMs(info);
        const Verdict verdict = judge(readAll(fd), age, QSysInfo::machineHostName(), &isRunningProgram);
        if (verdict == Verdict::Unsettled) {
            ::close(fd); // lets its writer take the file lock meanwhile
            QThread::msleep(unsigned(std::clamp<qint64>(kFillTimeMs - age, 10, kFillTimeMs)) + 10);
            continue;
        }
        if (verdict == Verdict::Live) {
            ::close(fd);
            return false;
        }
        struct stat now = {};
        // Only the file judged: another start may have replaced it meanwhile.
        if (::stat(name.constData(), &now) != 0) {
            ::close(fd);
            return errno == ENOENT;
        }
        if (!sameFile(now, info)) {
            ::close(fd);
            continue;
        }
        const bool gone = ::unlink(name.constData()) == 0;
        ::close(fd);
        return gone;
    }
    return false;
}

} // namespace LockOwner
