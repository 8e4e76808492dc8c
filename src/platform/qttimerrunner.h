#pragma once

#include "platform/timerrunner.h"

#include <QElapsedTimer>
#include <QTimer>
#include <cstdint>
#include <map>
#include <vector>

// Runs every timer of the program's tables on one QTimer, so that timers falling due
// together wake the process once. A timer of 100 ms or more may fire up to a twentieth of
// its interval early or late (what Qt allows a coarse timer): it fires with a timer due
// near it and keeps that phase from then on, so timers of related intervals settle on
// shared wake-ups. Faster timers fire on time. Timers due at the same moment fire in the
// order they were started or last rearmed, as Qt's own timer list orders them.
class QtTimerRunner : public TimerRunner
{
public:
    QtTimerRunner();

    void start(int id, int intervalMs, Tick tick) override;
    void stop(int id) override;

private:
    struct Scheduled
    {
        std::int64_t due = 0;   // ms on clock_
        std::uint64_t order = 0; // when it was started or last rearmed
        int intervalMs = 0;
        int slackMs = 0; // how far from due it may fire
        Tick tick;
    };

    void wake();
    void rearm();
    bool hasDivisor(int id, int intervalMs) const;
    bool isActive(int id) const;
    std::int64_t now() const { return clock_.elapsed(); }

    QElapsedTimer clock_;
    QTimer wakeUp_;
    std::uint64_t nextOrder_ = 0;
    std::int64_t target_ = 0; // ms on clock_ the wake-up is aimed at
    std::vector<int> active_; // timers whose tick is running, innermost last
    std::map<int, Scheduled> timers_;
};
