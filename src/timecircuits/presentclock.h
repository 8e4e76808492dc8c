#pragma once

class CircuitsState;
class ClockView;
class Clock;
class TimerTable;

// The live middle row: the local date and time every second, its month name, the copy of
// the middle row into the bottom one, and the blinking colons.
class PresentClock
{
public:
    PresentClock(CircuitsState &state, ClockView &view, const TimerTable &timers, const Clock &clock);

    void tick();          // Timer1
    void monthTick();     // Timer2
    void mirror();        // Timer3
    void colonTick();     // Timer9: the unlit pictures cover the dashboard's lit colons
    void colonHideTick(); // Timer10: the dashboard's lit colons show

private:
    CircuitsState &state_;
    ClockView &view_;
    const TimerTable &timers_;
    const Clock &clock_;
    int colonTicks_ = 0; // Timer9 ticks so far
};
