#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP (a session ending) into a call on the UI thread, so the
// shutdown sequence runs and the playlist is kept.
class SessionEnd : public QObject
{
    Q_OBJECT
public:
    explicit SessionEnd(std::function<void()> onEnd, QObject *parent = nullptr);
    ~SessionEnd() override;

private:
    static void onSignal(int signal);
    static int fds_[2];
    QSocketNotifier *notifier_ = nullptr;
    std::function<void()> onEnd_;
};
