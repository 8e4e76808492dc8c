#pragma once

#include "platform/timertable.h"

class DestinationKeypad;
class PresentClock;
class TimeTravel;

namespace CircuitTimers {

// The main window's timers that drive the time circuits, by the names the system gives them.
struct Ids
{
    TimerTable::Handle timer1, timer2, timer3, timer4, timer5, timer6, timer8, timer9, timer10;
};

// Hands Timer1 to Timer6 and Timer8 to Timer10 of `timers` to the controllers that own
// their ticks. Timer9 shows the colon lamps before it checks the entry.
void attach(TimerTable &timers, const Ids &ids, PresentClock &clock, DestinationKeypad &keypad, TimeTravel &travel);

} // namespace CircuitTimers
