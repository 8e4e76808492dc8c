/*
 * Builds the window's timer table without a window and attaches CircuitTimers to the rig's clock,
 * keypad and travel state. Controller tests can then step those timers directly and read the state
 * back.
 */
#include "controllerrig.h"

#include "timecircuits/circuittimers.h"

namespace {

struct TimerSpec
{
    const char *name;
    int intervalMs;
    // false adds the timer stopped, as Timer4 to Timer6 start.
    bool running;
};

// The main window's intervals, in the order they start: the keypad's and the colons' from
// creation, then the clock's three at start-up.
const TimerSpec kTimers[] = {
    {"Timer8", 1000, true}, {"Timer9", 1000, true},  {"Timer10", 2000, true}, {"Timer1", 1000, true},
    {"Timer2", 1000, true}, {"Timer3", 100, true},   {"Timer4", 200, false},  {"Timer5", 100, false},
    {"Timer6", 300, false},
};

} // namespace

// The brace list fills Ids by position, so the handles must stay in this order: Timer1 to Timer6,
// then Timer8 to Timer10.
CircuitTimers::Ids ControllerRig::addTimers(TimerTable &timers)
{
    for (const TimerSpec &t : kTimers)
        timers.add(QString::fromLatin1(t.name), t.intervalMs, t.running);
    const auto id = [&timers](const char *name) { return timers.handle(QString::fromLatin1(name)); };
    return {id("Timer1"), id("Timer2"), id("Timer3"), id("Timer4"), id("Timer5"),
            id("Timer6"), id("Timer8"), id("Timer9"), id("Timer10")};
}

ControllerRig::ControllerRig(const QDateTime &time)
{
    // The clock is set before attach, so nothing attach reads sees its default time.
    clock.time = time;
    CircuitTimers::attach(timers, ids, presentClock, keypad, travel);
}

void ControllerRig::keys(const QString &digits)
{
    for (const QChar c : digits) {
        const int d = c.digitValue();
        // Digit 0 is keypad index 9, and any other digit d is index d-1, matching the buttons'
        // layout.
        keypad.keyClick(d == 0 ? 9 : d - 1);
    }
}

QString ControllerRig::row(CircuitsState::Row row) const
{
    using Field = CircuitsState::Field;
    return QStringList{state.value(row, Field::Day), state.value(row, Field::Year), state.value(row, Field::Hour),
                       state.value(row, Field::Minute)}
        .join(u'|');
}
