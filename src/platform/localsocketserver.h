#pragma once

#include <QObject>
#include <QString>

class LocalSocketConnection;
class QSocketNotifier;

// A Unix socket at a path that only its owner may reach, accepting on the event loop. Each
// connection is handed over in newConnection() and belongs to the server.
class LocalSocketServer : public QObject
{
    Q_OBJECT
public:
    // Peers that connect and send nothing must not use up the process's descriptors.
    struct Limits
    {
        int maxOpen = 8;        // connections open at once; more are closed as they come
        int lifetimeMs = 3000;  // a connection is closed this long after it was accepted
    };

    explicit LocalSocketServer(QObject *parent = nullptr);
    ~LocalSocketServer() override;

    // Replaces a socket file left at `path`.
    bool listen(const QString &path, Limits limits);
    bool listen(const QString &path) { return listen(path, Limits{}); }
    // Stops accepting and removes the socket file.
    void close();
    QString errorString() const { return error_; }
    int openConnections() const;

Q_SIGNALS:
    void newConnection(LocalSocketConnection *connection);

private:
    void acceptPending();
    void pauseAccepting();

    int fd_ = -1;
    QSocketNotifier *notifier_ = nullptr;
    QString path_;
    QString error_;
    Limits limits_;
};
