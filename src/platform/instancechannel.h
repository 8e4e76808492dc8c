#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class LocalSocketConnection;
class LocalSocketServer;

// One running program per state folder, so two processes never write the same playlist
// file. The first start holds a lock file there and listens on a local socket beside it;
// a later start finds the lock taken and hands its arguments over that socket.
class InstanceChannel : public QObject
{
    Q_OBJECT
public:
    enum class Claim { Primary, Taken, Unavailable };

    explicit InstanceChannel(const QString &stateFolder, QObject *parent = nullptr);
    ~InstanceChannel() override;

    // Tries to become the one running program. A lock that no running copy on this host
    // owns (empty, garbage, another host's, a dead or reused process id) is taken over.
    // Unavailable when the lock cannot be made at all (a read-only folder): the caller runs
    // on its own, as before.
    Claim claim();

    // The primary's side: starts accepting hand-overs; received() follows each. A peer has
    // a few seconds to send its request, and only a few may wait at once.
    bool listen();

    // The later start's side: sends the items and the folder they are relative to, and
    // waits for the running program to confirm. Retries while the primary is starting.
    bool handOver(const QStringList &items, const QString &workingFolder, int timeoutMs = 10000);

    // Where the socket lives; long state paths fall back to the runtime folder.
    QString socketName() const;

Q_SIGNALS:
    void received(const QStringList &items, const QString &workingFolder);

private:
    void readRequest(LocalSocketConnection *connection);

    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    LocalSocketServer *server_ = nullptr;
};
