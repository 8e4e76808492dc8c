/*
 * Registers the main window's timers in a TimerTable from one constant table of name, interval and
 * whether each runs from creation, and returns their handles indexed by Form1Timer. Two
 * compile-time checks tie the table to the enum: the row count must match, and each row must sit
 * at the index of its own enumerator. Because of this, the handle array can be filled by position.
 */
#include "app/form1timers.h"

#include "platform/timertable.h"

#include <iterator>

namespace {

enum class Runs { FromCreation, Off };

struct TimerSpec
{
    Form1Timer timer;
    const char *name;
    int intervalMs; // 0 never fires
    Runs runs;
};

// "start-up" timers are Off here: the start-up sequence switches them on.
// In the order of Form1Timer.
constexpr TimerSpec kTimers[] = {
    {Form1Timer::Timer1, "Timer1", 1000, Runs::Off},
    {Form1Timer::Timer2, "Timer2", 1000, Runs::Off},
    {Form1Timer::Timer3, "Timer3", 100, Runs::Off},
    {Form1Timer::Timer4, "Timer4", 200, Runs::Off},
    {Form1Timer::Timer5, "Timer5", 100, Runs::Off},
    {Form1Timer::Timer6, "Timer6", 300, Runs::Off},
    {Form1Timer::Timer7, "Timer7", 0, Runs::Off},
    {Form1Timer::Timer8, "Timer8", 1000, Runs::FromCreation},
    {Form1Timer::Timer9, "Timer9", 1000, Runs::FromCreation},
    {Form1Timer::Timer10, "Timer10", 2000, Runs::FromCreation},
    {Form1Timer::Timer11, "Timer11", 25, Runs::Off},
    {Form1Timer::Timer12, "Timer12", 1000, Runs::FromCreation},
    {Form1Timer::Timer13, "Timer13", 1000, Runs::FromCreation},
    {Form1Timer::Timer14, "Timer14", 1000, Runs::FromCreation},
    {Form1Timer::Timer16, "Timer16", 800, Runs::Off},
    {Form1Timer::Timer17, "Timer17", 20000, Runs::FromCreation},
    {Form1Timer::Timer18, "Timer18", 10000, Runs::FromCreation},
    {Form1Timer::Timer20, "Timer20", 300, Runs::FromCreation},
    {Form1Timer::Timer21, "Timer21", 800, Runs::Off},
    {Form1Timer::Timer23, "Timer23", 850, Runs::Off},
    {Form1Timer::Timer24, "Timer24", 1000, Runs::Off},
    {Form1Timer::Timer25, "Timer25", 500, Runs::FromCreation},
    {Form1Timer::Timer60, "Timer60", 1000, Runs::FromCreation},
    {Form1Timer::TimeDJ, "TimeDJ", 100, Runs::FromCreation},
    {Form1Timer::Timer150, "Timer150", 100, Runs::FromCreation},
    {Form1Timer::Timer200, "Timer200", 100, Runs::FromCreation},
    // How long a window manager may take to minimise the window before it is hidden instead.
    {Form1Timer::MinimiseGrace, "MinimiseGrace", 300, Runs::Off},
    {Form1Timer::TimeSliderOver, "TimeSliderOver", 10, Runs::Off},
    {Form1Timer::Slider1Over, "Slider1Over", 10, Runs::Off},
};
// Adding an enumerator without a matching row stops the build here.
static_assert(std::size(kTimers) == kForm1TimerCount);

constexpr bool inEnumOrder()
{
    // Row i must hold enumerator i. For example, a row for Timer16 placed before Timer14 makes
    // this false and the static_assert fails.
    for (int i = 0; i < kForm1TimerCount; ++i)
        if (int(kTimers[i].timer) != i)
            return false;
    return true;
}
static_assert(inEnumOrder());

} // namespace

// All five are Runs::Off in kTimers, so none of them ticks until the start-up sequence enables
// them.
const Form1Timer kStartUpTimers[5] = {Form1Timer::Timer1, Form1Timer::Timer2, Form1Timer::Timer3,
                                      Form1Timer::Timer11, Form1Timer::Timer16};

Form1Timers addForm1Timers(TimerTable &timers)
{
    Form1Timers handles;
    // Each handle lands at its enumerator's index. The name is converted with fromLatin1, and the
    // last argument is true only for Runs::FromCreation rows.
    for (const TimerSpec &t : kTimers)
        handles.handles_[size_t(t.timer)] = timers.add(QString::fromLatin1(t.name), t.intervalMs,
                                                        t.runs == Runs::FromCreation);
    return handles;
}
