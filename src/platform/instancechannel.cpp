#include "platform/instancechannel.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QThread>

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
    lock_ = std::make_unique<QLockFile>(folder_ + QStringLiteral("/vantrel.lock"));
    // A lock left by a process that died is taken over; one held by a live process is not.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0))
        return Claim::Primary;
    const QLockFile::LockError error = lock_->error();
    lock_.reset();
    return error == QLockFile::LockFailedError ? Claim::Taken : Claim::Unavailable;
}

bool InstanceChannel::listen()
{
    server_ = new QLocalServer(this);
    // Only this user may hand the program files to open.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket file left here belongs to a process that is gone.
    QLocalServer::removeServer(socketName());
    if (!server_->listen(socketName())) {
        qCWarning(lcInstance) << "cannot listen on" << socketName() << server_->errorString();
        return false;
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            readRequest(socket);
        }
    });
    return true;
}

void InstanceChannel::readRequest(QLocalSocket *socket)
{
    if (socket->bytesAvailable() > kMaxRequestBytes) {
        socket->abort();
        return;
    }
    QDataStream in(socket);
    in.setVersion(QDataStream::Qt_6_4);
    in.startTransaction();
    QStringList items;
    QString workingFolder;
    in >> items >> workingFolder;
    if (!in.commitTransaction())
        return; // more bytes to come
    socket->write(&kAccepted, 1);
    socket->flush();
    Q_EMIT received(items, workingFolder);
}

bool InstanceChannel::handOver(const QStringList &items, const QString &workingFolder, int timeoutMs)
{
    QByteArray request;
    {
        QDataStream out(&request, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << items << workingFolder;
    }
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(socketName());
        if (!socket.waitForConnected(int(std::max<qint64>(1, deadline.remainingTime())))) {
            // The running program may still be starting up before it listens.
            QThread::msleep(100);
            continue;
        }
        socket.write(request);
        if (!socket.waitForBytesWritten(int(std::max<qint64>(1, deadline.remainingTime()))))
            return false;
        while (socket.bytesAvailable() < 1)
            if (!socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
                return false;
        char answer = 0;
        return socket.getChar(&answer) && answer == kAccepted;
    }
    return false;
}
