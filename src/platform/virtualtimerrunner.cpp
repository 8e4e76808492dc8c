#include "platform/virtualtimerrunner.h"

void VirtualTimerRunner::start(int id, int intervalMs, Tick tick)
{
    timers_[id] = {now_ + intervalMs, intervalMs, std::move(tick)};
}

void VirtualTimerRunner::stop(int id) { timers_.erase(id); }

void VirtualTimerRunner::advance(std::int64_t ms)
{
    const std::int64_t target = now_ + ms;
    for (;;) {
        int nextId = -1;
        std::int64_t nextDue = target + 1;
        for (const auto &[id, t] : timers_) {
            if (t.due < nextDue) { // map order breaks ties by id, the table order
                nextDue = t.due;
                nextId = id;
            }
        }
        if (nextId < 0)
            break;
        now_ = nextDue;
        Scheduled &t = timers_[nextId];
        t.due += t.intervalMs; // before the tick, which may stop or restart this timer
        const Tick tick = t.tick;
        tick();
    }
    now_ = target;
}
