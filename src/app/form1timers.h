#pragma once

#include "platform/timertable.h"

#include <array>

// The main window's timers, by the names the system gives them, and the window's own.
enum class Form1Timer {
    Timer1, Timer2, Timer3, Timer4, Timer5, Timer6, Timer7, Timer8, Timer9, Timer10, Timer11, Timer12,
    Timer13, Timer14, Timer16, Timer17, Timer18, Timer20, Timer21, Timer23, Timer24, Timer25, Timer60,
    TimeDJ, Timer150, Timer200,
    MinimiseGrace, // once, after "HIDE": hides the window if no window manager minimised it
    TimeSliderOver, Slider1Over, // while a slider shows its hover look: has the pointer left?
};
constexpr int kForm1TimerCount = int(Form1Timer::Slider1Over) + 1;

// The handles of the main window's timers in its table.
class Form1Timers
{
public:
    TimerTable::Handle operator[](Form1Timer timer) const { return handles_[size_t(timer)]; }

private:
    friend Form1Timers addForm1Timers(TimerTable &timers);
    std::array<TimerTable::Handle, kForm1TimerCount> handles_;
};

// Adds every timer of the main window, with its interval and whether it runs from the
// window's creation. Handlers are attached by the features that own them.
Form1Timers addForm1Timers(TimerTable &timers);

// The timers the start-up sequence switches on.
extern const Form1Timer kStartUpTimers[5];
