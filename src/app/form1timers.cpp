#include "app/form1timers.h"

#include "platform/timertable.h"

namespace {

enum class Runs { FromCreation, Off };

struct TimerSpec
{
    const char *name;
    int intervalMs; // 0 never fires
    Runs runs;
};

// "start-up" timers are Off here: the start-up sequence switches them on.
constexpr TimerSpec kTimers[] = {
    {"Timer1", 1000, Runs::Off},  {"Timer2", 1000, Runs::Off},  {"Timer3", 100, Runs::Off},
    {"Timer4", 200, Runs::Off},   {"Timer5", 100, Runs::Off},   {"Timer6", 300, Runs::Off},
    {"Timer7", 0, Runs::Off},     {"Timer8", 1000, Runs::FromCreation},
    {"Timer9", 1000, Runs::FromCreation},                      {"Timer10", 2000, Runs::FromCreation},
    {"Timer11", 25, Runs::Off},   {"Timer12", 1000, Runs::FromCreation},
    {"Timer13", 1000, Runs::FromCreation},                     {"Timer14", 1000, Runs::FromCreation},
    {"Timer16", 800, Runs::Off},  {"Timer17", 20000, Runs::FromCreation},
    {"Timer18", 10000, Runs::FromCreation},                    {"Timer20", 300, Runs::FromCreation},
    {"Timer21", 800, Runs::Off},  {"Timer23", 850, Runs::Off},  {"Timer24", 1000, Runs::Off},
    {"Timer25", 500, Runs::FromCreation},                      {"Timer60", 1000, Runs::FromCreation},
    {"TimeDJ", 100, Runs::FromCreation},                       {"Timer150", 100, Runs::FromCreation},
    {"Timer200", 100, Runs::FromCreation},
};

} // namespace

const char *const kStartUpTimers[5] = {"Timer1", "Timer2", "Timer3", "Timer11", "Timer16"};

void addForm1Timers(TimerTable &timers)
{
    for (const TimerSpec &t : kTimers)
        timers.add(QString::fromLatin1(t.name), t.intervalMs, t.runs == Runs::FromCreation);
}
