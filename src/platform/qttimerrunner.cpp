#include "platform/qttimerrunner.h"

void QtTimerRunner::start(int id, int intervalMs, Tick tick)
{
    auto &timer = timers_[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        // 25 ms followers must not drift into 40 ms ones.
        timer->setTimerType(Qt::PreciseTimer);
    }
    timer->disconnect();
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), std::move(tick));
    timer->start(intervalMs);
}

void QtTimerRunner::stop(int id)
{
    if (auto it = timers_.find(id); it != timers_.end())
        it->second->stop();
}
