#include "platform/instancechannel.h"

#include "platform/localsocketconnection.h"
#include "platform/lockowner.h"
#include "platform/localsocketserver.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QLoggingCategory>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcInstance, "vantrel.instance", QtWarningMsg)

namespace {

// A hand-over is a few paths; anything larger is not from a second start of ours.
constexpr qint64 kMaxRequestBytes = 4 * 1024 * 1024;
// Unix socket paths are limited to 108 bytes, the terminator included.
constexpr int kMaxSocketPath = 100;
constexpr char kAccepted = 'A';

} // namespace

InstanceChannel::InstanceChannel(const QString &stateFolder, QObject *parent)
    : QObject(parent), folder_(QDir::cleanPath(stateFolder))
{
}

InstanceChannel::~InstanceChannel()
{
    if (server_)
        server_->close();
}

QString InstanceChannel::socketName() const
{
    const QString beside = folder_ + QStringLiteral("/vantrel.socket");
    if (beside.toUtf8().size() <= kMaxSocketPath)
        return beside;
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    const QByteArray hash = QCryptographicHash::hash(folder_.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return runtime + QStringLiteral("/vantrel-") + QString::fromLatin1(hash) + QStringLiteral(".socket");
}

InstanceChannel::Claim InstanceChannel::claim()
{
    const QString path = folder_ + QStringLiteral("/vantrel.lock");
    // Again after a stale lock was removed: another start may have won the race for it.
    for (int attempt = 0; attempt < 3; ++attempt) {
        lock_ = std::make_unique<QLockFile>(path);
        // Never stale by age alone: a copy may run for weeks.
        lock_->setStaleLockTime(0);
        if (lock_->tryLock(0))
            return Claim::Primary;
        const QLockFile::LockError error = lock_->error();
        lock_.reset();
        if (error != QLockFile::LockFailedError)
            return Claim::Unavailable;
        // Empty, garbage, another host's or a dead process's lock: nobody will answer for it.
        if (!LockOwner::removeIfStale(path))
            return Claim::Taken;
        qCInfo(lcInstance) << "took over the stale lock" << path;
    }
    return Claim::Taken;
}

bool InstanceChannel::listen()
{
    // Only this user may hand the program files to open. We hold the lock, so a socket
    // file left here belongs to a process that is gone: listen() replaces it.
    server_ = new LocalSocketServer(this);
    if (!server_->listen(socketName())) {
        qCWarning(lcInstance) << "cannot listen on" << socketName() << server_->errorString();
        return false;
    }
    connect(server_, &LocalSocketServer::newConnection, this, [this](LocalSocketConnection *connection) {
        connect(connection, &LocalSocketConnection::readyRead, this, [this, connection] { readRequest(connection); });
    });
    return true;
}

void InstanceChannel::readRequest(LocalSocketConnection *connection)
{
    QByteArray &pending = connection->pending();
    if (pending.size() > kMaxRequestBytes) {
        connection->abort();
        return;
    }
    QDataStream in(pending);
    in.setVersion(QDataStream::Qt_6_4);
    QStringList items;
    QString workingFolder;
    in >> items >> workingFolder;
    if (in.status() != QDataStream::Ok)
        return; // more bytes to come
    pending.remove(0, in.device()->pos());
    connection->write(QByteArray(1, kAccepted));
    // Adding may open a message box; the connection may close and be deleted meanwhile, so
    // that runs after this call has left the connection's own signal.
    QMetaObject::invokeMethod(
        this, [this, items, workingFolder] { Q_EMIT received(items, workingFolder); }, Qt::QueuedConnection);
}

bool InstanceChannel::handOver(const QStringList &items, const QString &workingFolder, int timeoutMs)
{
    QByteArray request;
    {
        QDataStream out(&request, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << items << workingFolder;
    }
    return LocalSocketConnection::exchange(socketName(), request, QDeadlineTimer(timeoutMs)) == kAccepted;
}
