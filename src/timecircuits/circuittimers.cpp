#include "timecircuits/circuittimers.h"

#include "platform/timertable.h"
#include "timecircuits/circuitsstate.h"
#include "timecircuits/destinationkeypad.h"
#include "timecircuits/presentclock.h"
#include "timecircuits/timetravel.h"

namespace CircuitTimers {

void attach(TimerTable &timers, const Ids &ids, PresentClock &clock, DestinationKeypad &keypad, TimeTravel &travel)
{
    const CircuitsState &state = clock.state();
    // The clock reads the time every second (it may have been set), but a tick that changed
    // nothing leaves the others resting; the mirror copies the clock's row, which changes
    // only with another timer's tick or an event.
    timers.setHandler(ids.timer1, [&clock, &timers, t = ids.timer1] {
        if (!clock.tick())
            timers.rest(t, 0);
    });
    timers.setHandler(ids.timer2, [&clock, &timers, &state, t = ids.timer2] {
        const QString month = state.month(CircuitsState::Row::Present);
        clock.monthTick();
        if (state.month(CircuitsState::Row::Present) == month)
            timers.rest(t, 0);
    });
    timers.setHandler(ids.timer3, [&clock, &timers, t = ids.timer3] {
        if (!clock.mirror())
            timers.rest(t);
    });
    timers.setHandler(ids.timer4, [&travel] { travel.countUpTick(); });
    timers.setHandler(ids.timer5, [&travel] { travel.arrivalWatch(); });
    timers.setHandler(ids.timer6, [&travel] { travel.countDownTick(); });
    // The keypad's ticks change the entry only now and then, and the colon lamps are theirs
    // alone: a tick that left the entry as it was leaves the others resting.
    const auto entry = [&state] { return state.alarmSetting() + u'|' + state.checkCopy(); };
    timers.setHandler(ids.timer8, [&keypad, &timers, entry, t = ids.timer8] {
        const QString before = entry();
        keypad.copyTick();
        if (entry() == before)
            timers.rest(t, 0);
    });
    timers.setHandler(ids.timer9, [&clock, &keypad, &timers, entry, t = ids.timer9] {
        const QString before = entry();
        clock.colonTick();
        keypad.checkTick();
        if (entry() == before)
            timers.rest(t, 0);
    });
    timers.setHandler(ids.timer10, [&clock, &timers, t = ids.timer10] {
        clock.colonHideTick();
        timers.rest(t, 0);
    });
}

} // namespace CircuitTimers
