#include "timecircuits/circuittimers.h"

#include "platform/timertable.h"
#include "timecircuits/destinationkeypad.h"
#include "timecircuits/presentclock.h"
#include "timecircuits/timetravel.h"

namespace CircuitTimers {

void attach(TimerTable &timers, const Ids &ids, PresentClock &clock, DestinationKeypad &keypad, TimeTravel &travel)
{
    timers.setHandler(ids.timer1, [&clock] { clock.tick(); });
    timers.setHandler(ids.timer2, [&clock] { clock.monthTick(); });
    timers.setHandler(ids.timer3, [&clock] { clock.mirror(); });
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
