#include "timecircuits/circuittimers.h"

#include "platform/timertable.h"
#include "timecircuits/destinationkeypad.h"
#include "timecircuits/presentclock.h"
#include "timecircuits/timetravel.h"

namespace CircuitTimers {

void attach(TimerTable &timers, const Ids &ids, PresentClock &clock, DestinationKeypad &keypad, TimeTravel &travel)
{
    // The clock reads the time every second (it may have been set), but a tick that changed
    // nothing leaves the others resting; the mirror copies the clock's row, which changes
    // only with another timer's tick or an event.
    timers.setHandler(ids.timer1, [&clock, &timers, t = ids.timer1] {
        if (!clock.tick())
            timers.rest(t, 0);
    });
    timers.setHandler(ids.timer2, [&clock] { clock.monthTick(); });
    timers.setHandler(ids.timer3, [&clock, &timers, t = ids.timer3] {
        if (!clock.mirror())
            timers.rest(t);
    });
    timers.setHandler(ids.timer4, [&travel] { travel.countUpTick(); });
    timers.setHandler(ids.timer5, [&travel] { travel.arrivalWatch(); });
    timers.setHandler(ids.timer6, [&travel] { travel.countDownTick(); });
    timers.setHandler(ids.timer8, [&keypad] { keypad.copyTick(); });
    timers.setHandler(ids.timer9, [&clock, &keypad] {
        clock.colonTick();
        keypad.checkTick();
    });
    timers.setHandler(ids.timer10, [&clock] { clock.colonHideTick(); });
}

} // namespace CircuitTimers
