#pragma once

#include "timecircuits/circuitscontext.h"
#include "timecircuits/circuitsstate.h"

#include <memory>

class CircuitsPanel;
class DestinationKeypad;
class MorphDisplay;
class PresentClock;
class QWidget;
class TimeTravel;

// The upper half of the dashboard and its keypad: the state of the time circuits, the panel
// of controls that shows it, and the three controllers (present clock, destination keypad,
// time-travel sequence). The main window builds it on its dashboard picture and hands it the
// timers that drive it.
class TimeCircuits
{
public:
    TimeCircuits(QWidget *dashboard, const CircuitsContext &context);
    ~TimeCircuits();
    TimeCircuits(const TimeCircuits &) = delete;
    TimeCircuits &operator=(const TimeCircuits &) = delete;

    // Timer1 to Timer6 and Timer8 to Timer10 of the main window's table.
    void attachTimers(TimerTable &timers);

    // Makes the ten keypad buttons visible; the main window's status tick calls it.
    void showKeypad();
    // Start-up: the twelve clock displays shown and the speed display hidden, the speed
    // counter to 0, the destination fields emptied.
    void showDisplays();
    void resetSpeedCounter();
    void clearDestination();

    CircuitsState &state() { return state_; }
    const CircuitsState &state() const { return state_; }
    // The speed display, which the jukebox's buttons show and hide with their panels.
    MorphDisplay *speedDisplay() const;

private:
    CircuitTimers::Ids timerIds_;
    CircuitsState state_; // first: it outlives the panel and controllers that follow it
    std::unique_ptr<CircuitsPanel> panel_;
    std::unique_ptr<DestinationKeypad> keypad_;
    std::unique_ptr<PresentClock> clock_;
    std::unique_ptr<TimeTravel> travel_;
};
