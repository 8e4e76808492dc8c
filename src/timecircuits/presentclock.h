#pragma once

#include "platform/timertable.h"

class CircuitsState;
class ClockView;
class Clock;

// The live middle row: the local date and time every second, its month name, the copy of
// the middle row into the bottom one, and the blinking colons.
class PresentClock
{
public:
    // `timer1` is the clock's own timer, whose state the month tick follows.
    PresentClock(CircuitsState &state, ClockView &view, const TimerTable &timers, TimerTable::Handle timer1,
                 const Clock &clock);

    const CircuitsState &state() const { return state_; }
    bool tick();          // Timer1; true when it changed what is shown
    void monthTick();     // Timer2
    bool mirror();        // Timer3; true when it changed what is shown
    void colonTick();     // Timer9: the unlit pictures cover the dashboard's lit colons
    void colonHideTick(); // Timer10: the dashboard's lit colons show

private:
    CircuitsState &state_;
    ClockView &view_;
    const TimerTable &timers_;
    TimerTable::Handle timer1_;
    const Clock &clock_;
    int colonTicks_ = 0; // Timer9 ticks so far
};
