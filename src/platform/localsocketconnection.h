#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>

class QSocketNotifier;

// One accepted connection on a LocalSocketServer: the bytes come in on the event loop and
// wait in pending() until taken. At the other end's close, or when its lifetime is over,
// the connection deletes itself.
class LocalSocketConnection : public QObject
{
    Q_OBJECT
public:
    // `lifetimeMs` <= 0: open until either end closes it.
    LocalSocketConnection(int fd, QObject *parent, int lifetimeMs = 0);
    ~LocalSocketConnection() override;

    QByteArray &pending() { return pending_; }
    bool isOpen() const { return fd_ >= 0; }
    // Small answers only: written at once, blocking.
    bool write(const QByteArray &bytes);
    // Drops the connection; it deletes itself later.
    void abort();

    // The client's side: connects to `path`, sends `request` and waits for a one-byte
    // answer, trying again while nothing listens yet or the server closed without an
    // answer (it was busy). 0 when none came before the deadline.
    static char exchange(const QString &path, const QByteArray &request, QDeadlineTimer deadline);

Q_SIGNALS:
    void readyRead();

private:
    void readAvailable();

    int fd_;
    QSocketNotifier *notifier_;
    QByteArray pending_;
};
