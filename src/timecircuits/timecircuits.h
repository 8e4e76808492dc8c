#pragma once

#include "timecircuits/circuitscontext.h"

#include <memory>

class CircuitRows;
class DestinationKeypad;
class PresentClock;
class TimeTravel;

// The upper half of the dashboard and its keypad: the three rows of read-outs, the
// present clock, the destination keypad and the time-travel sequence. The main window
// builds it on its dashboard picture and hands it the timers that drive it.
class TimeCircuits
{
public:
    TimeCircuits(QWidget *dashboard, const CircuitsContext &context);
    ~TimeCircuits();
    TimeCircuits(const TimeCircuits &) = delete;
    TimeCircuits &operator=(const TimeCircuits &) = delete;

    // Timer1 to Timer6, Timer8 and Timer9 of the main window's table.
    void attachTimers(TimerTable &timers);

    // Makes the ten keypad buttons visible; the main window's status tick calls it.
    void showKeypad();
    // Start-up: the speed counter to 0 and the destination fields emptied.
    void resetSpeedCounter();
    void clearDestination();

    TimeTravel &timeTravel() { return *travel_; }

private:
    std::unique_ptr<CircuitRows> rows_;
    std::unique_ptr<DestinationKeypad> keypad_;
    std::unique_ptr<PresentClock> clock_;
    std::unique_ptr<TimeTravel> travel_;
};
