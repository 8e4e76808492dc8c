#include "timecircuits/circuittimers.h"

#include "platform/timertable.h"
#include "timecircuits/destinationkeypad.h"
#include "timecircuits/presentclock.h"
#include "timecircuits/timetravel.h"

namespace CircuitTimers {

void attach(TimerTable &timers, PresentClock &clock, DestinationKeypad &keypad, TimeTravel &travel)
{
    timers.setHandler(QStringLiteral("Timer1"), [&clock] { clock.tick(); });
    timers.setHandler(QStringLiteral("Timer2"), [&clock] { clock.monthTick(); });
    timers.setHandler(QStringLiteral("Timer3"), [&clock] { clock.mirror(); });
    timers.setHandler(QStringLiteral("Timer4"), [&travel] { travel.countUpTick(); });
    timers.setHandler(QStringLiteral("Timer5"), [&travel] { travel.arrivalWatch(); });
    timers.setHandler(QStringLiteral("Timer6"), [&travel] { travel.countDownTick(); });
    timers.setHandler(QStringLiteral("Timer8"), [&keypad] { keypad.copyTick(); });
    timers.setHandler(QStringLiteral("Timer9"), [&clock, &keypad] {
        clock.colonTick();
        keypad.checkTick();
    });
    timers.setHandler(QStringLiteral("Timer10"), [&clock] { clock.colonHideTick(); });
}

} // namespace CircuitTimers
