#include "platform/virtualtimerrunner.h"

void VirtualTimerRunner::start(int id, int intervalMs, Tick tick)
{
    timers_[id] = {now_ + intervalMs, nextOrder_++, intervalMs, std::move(tick)};
}

void VirtualTimerRunner::stop(int id) { timers_.erase(id); }

void VirtualTimerRunner::advance(std::int64_t ms)
{
    const std::int64_t target = now_ + ms;
    for (;;) {
        int nextId = -1;
        const Scheduled *next = nullptr;
        for (const auto &[id, t] : timers_) {
            if (t.due > target)
                continue;
            if (!next || t.due < next->due || (t.due == next->due && t.order < next->order)) {
                next = &t;
                nextId = id;
            }
        }
        if (!next)
            break;
        now_ = next->due;
        Scheduled &t = timers_[nextId];
        // Rearmed before the tick, which may stop or restart this timer; like Qt's timer
        // list, a rearmed timer goes behind those already due at the same moment.
        t.due += t.intervalMs;
        t.order = nextOrder_++;
        const Tick tick = t.tick;
        tick();
    }
    now_ = target;
}
