#pragma once

#include "platform/timerrunner.h"

#include <cstdint>
#include <map>

// A clock that only moves when told to: advance() fires every due tick in time order
// (ties in the order the timers were added), so long sequences run in milliseconds.
class VirtualTimerRunner : public TimerRunner
{
public:
    void start(int id, int intervalMs, Tick tick) override;
    void stop(int id) override;

    void advance(std::int64_t ms);
    std::int64_t now() const { return now_; }
    bool isRunning(int id) const { return timers_.count(id) != 0; }

private:
    struct Scheduled
    {
        std::int64_t due = 0;
        int intervalMs = 0;
        Tick tick;
    };

    std::int64_t now_ = 0;
    std::map<int, Scheduled> timers_;
};
