#pragma once

#include "timecircuits/circuittimers.h"

#include <QtGlobal>

class CircuitsState;
class Dialogs;
class MediaPlayer;
class TravelView;

// The red button's trip: the speed counts up to 88, the present row takes the destination,
// and the count runs back down to 0 before the clock runs again.
class TimeTravel
{
public:
    static constexpr qint16 kArrivalSpeed = 88;

    // `circuitsPlayer` plays the acceleration sound; the timers are Timer1 to Timer6 of `timers`.
    TimeTravel(CircuitsState &state, TravelView &view, TimerTable &timers, const CircuitTimers::Ids &ids,
               MediaPlayer &circuitsPlayer, Dialogs &dialogs);

    void travelClick();   // Command3_Click: confirm, start, play the acceleration
    void start();         // Command7_Click
    void arrive();        // Command2_Click
    void countUpTick();   // Timer4
    void arrivalWatch();  // Timer5
    void countDownTick(); // Timer6

private:
    bool entryComplete() const;
    void setTimers(std::initializer_list<TimerTable::Handle> timers, bool on) const;

    CircuitsState &state_;
    TravelView &view_;
    TimerTable &timers_;
    CircuitTimers::Ids ids_;
    MediaPlayer &circuitsPlayer_;
    Dialogs &dialogs_;
};
