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
    explicit LocalSocketServer(QObject *parent = nullptr);
    ~LocalSocketServer() override;

    // Replaces a socket file left at `path`.
    bool listen(const QString &path);
    // Stops accepting and removes the socket file.
    void close();
    QString errorString() const { return error_; }

Q_SIGNALS:
    void newConnection(LocalSocketConnection *connection);

private:
    void acceptPending();

    int fd_ = -1;
    QSocketNotifier *notifier_ = nullptr;
    QString path_;
    QString error_;
};
