#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>

class QSocketNotifier;

// One accepted connection on a LocalSocketServer: the bytes come in on the event loop and
// wait in pending() until taken. At the other end's close the connection deletes itself.
class LocalSocketConnection : public QObject
{
    Q_OBJECT
public:
    LocalSocketConnection(int fd, QObject *parent);
    ~LocalSocketConnection() override;

    QByteArray &pending() { return pending_; }
    // Small answers only: written at once, blocking.
    bool write(const QByteArray &bytes);
    // Drops the connection; it deletes itself later.
    void abort();

    // The client's side: connects to `path`, sends `request` and waits for a one-byte
    // answer, retrying the connection while nothing listens yet. 0 when none came.
    static char exchange(const QString &path, const QByteArray &request, QDeadlineTimer deadline);

Q_SIGNALS:
    void readyRead();

private:
    void readAvailable();

    int fd_;
    QSocketNotifier *notifier_;
    QByteArray pending_;
};
