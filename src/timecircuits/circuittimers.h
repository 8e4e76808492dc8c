#pragma once

class DestinationKeypad;
class PresentClock;
class TimeTravel;
class TimerTable;

namespace CircuitTimers {

// Hands Timer1 to Timer6 and Timer8 to Timer10 of `timers` to the controllers that own
// their ticks. Timer9 shows the colon lamps before it checks the entry.
void attach(TimerTable &timers, PresentClock &clock, DestinationKeypad &keypad, TimeTravel &travel);

} // namespace CircuitTimers
