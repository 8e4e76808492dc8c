#pragma once

#include "platform/timerrunner.h"

#include <cstdint>
#include <map>

// A clock that only moves when told to: advance() fires every due tick in time order, so
// long sequences run in milliseconds. Ties go as Qt's timer list orders them: the timer
// started or rearmed first fires first, so a 1 s timer rearmed at 1 s fires after a 2 s
// timer started at 0 when both fall due at 2 s.
class VirtualTimerRunner : public TimerRunner
{
public:
    void start(int id, int intervalMs, Tick tick) override;
    void stop(int id) override;

    void advance(std::int64_t ms);
    std::int64_t now() const { return now_; }

private:
    struct Scheduled
    {
        std::int64_t due = 0;
        std::uint64_t order = 0; // when it was started or last rearmed
        int intervalMs = 0;
        Tick tick;
    };

    std::int64_t now_ = 0;
    std::uint64_t nextOrder_ = 0;
    std::map<int, Scheduled> timers_;
};
