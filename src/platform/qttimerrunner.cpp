#include "platform/qttimerrunner.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kCoarseFromMs = 100; // intervals from here on may run coarse
constexpr int kCoarseShare = 20;   // a coarse timer may be off by 1/20 of its interval

} // namespace

QtTimerRunner::QtTimerRunner()
{
    clock_.start();
    // One precise single shot, aimed at the next moment something must fire.
    wakeUp_.setTimerType(Qt::PreciseTimer);
    wakeUp_.setSingleShot(true);
    QObject::connect(&wakeUp_, &QTimer::timeout, &wakeUp_, [this] { wake(); });
}

void QtTimerRunner::start(int id, int intervalMs, Tick tick)
{
    intervalMs = std::max(intervalMs, 1);
    const int slack = intervalMs < kCoarseFromMs ? 0 : intervalMs / kCoarseShare;
    timers_[id] = {now() + intervalMs, nextOrder_++, intervalMs, slack, std::move(tick)};
    rearm();
}

void QtTimerRunner::stop(int id)
{
    if (timers_.erase(id))
        rearm();
}

void QtTimerRunner::wake()
{
    const std::int64_t t = now();
    // The moment this wake-up was aimed at, and how many timers it fires.
    const std::int64_t moment = std::min(target_, t);
    int firing = 0;
    for (const auto &[id, s] : timers_)
        firing += s.due - s.slackMs <= t && !isActive(id);
    for (;;) {
        // The earliest of the timers that may fire now, ties in their order.
        auto next = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            const Scheduled &s = it->second;
            if (s.due - s.slackMs > t || isActive(it->first))
                continue;
            if (next == timers_.end() || s.due < next->second.due
                || (s.due == next->second.due && s.order < next->second.order))
                next = it;
        }
        if (next == timers_.end())
            break;
        const int id = next->first;
        Scheduled &s = next->second;
        // Fired early along with another timer, it takes this wake-up's phase from now on.
        // Fired late, it keeps its own; but when it fires alone and a faster timer whose
        // interval divides its own runs, it slips by its slack towards that one's ticks
        // until they share wake-ups.
        std::int64_t base = std::clamp(moment, s.due - s.slackMs, s.due);
        if (firing == 1 && t > s.due && hasDivisor(id, s.intervalMs))
            base = std::min(t, s.due + s.slackMs);
        s.due = base + s.intervalMs;
        if (s.due <= t) // ticks missed while the loop was held up are not made up for
            s.due = t + s.intervalMs;
        s.order = nextOrder_++;
        const Tick tick = s.tick; // the tick may stop or restart its own timer
        // A tick may open a dialog and run a loop of its own: the other timers go on
        // meanwhile, as separate QTimers would, and this one waits until its tick returns.
        active_.push_back(id);
        rearm();
        tick();
        active_.erase(std::find(active_.begin(), active_.end(), id));
    }
    rearm();
}

bool QtTimerRunner::isActive(int id) const
{
    return std::find(active_.begin(), active_.end(), id) != active_.end();
}

bool QtTimerRunner::hasDivisor(int id, int intervalMs) const
{
    for (const auto &[other, s] : timers_)
        if (other != id && s.intervalMs < intervalMs && intervalMs % s.intervalMs == 0)
            return true;
    return false;
}

void QtTimerRunner::rearm()
{
    // Sleep until the latest moment the most urgent timer allows; everything else that
    // may fire by then comes along.
    std::int64_t at = std::numeric_limits<std::int64_t>::max();
    for (const auto &[id, s] : timers_)
        if (!isActive(id))
            at = std::min(at, s.due + s.slackMs);
    if (at == std::numeric_limits<std::int64_t>::max()) {
        wakeUp_.stop();
        return;
    }
    target_ = at;
    wakeUp_.start(int(std::clamp<std::int64_t>(at - now(), 0, std::numeric_limits<int>::max())));
}
