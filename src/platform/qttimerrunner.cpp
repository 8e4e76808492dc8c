#include "platform/qttimerrunner.h"

namespace {

constexpr int kCoarseFromMs = 100; // intervals from here on may run coarse

} // namespace

void QtTimerRunner::start(int id, int intervalMs, Tick tick)
{
    auto &timer = timers_[id];
    if (!timer)
        timer = std::make_unique<QTimer>();
    // 25 ms followers must not drift into 40 ms ones. The slower timers may be late or early
    // by a twentieth of their interval, which lets Qt wake once for several of them.
    timer->setTimerType(intervalMs < kCoarseFromMs ? Qt::PreciseTimer : Qt::CoarseTimer);
    timer->disconnect();
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), std::move(tick));
    timer->start(intervalMs);
}

void QtTimerRunner::stop(int id)
{
    if (auto it = timers_.find(id); it != timers_.end())
        it->second->stop();
}
