#pragma once

#include "timecircuits/circuitscontext.h"

#include <QtGlobal>

class CircuitRows;
class MorphDisplay;
class QLineEdit;
class QWidget;

// The red button's trip: the speed display counts up to 88, the present row takes the
// destination, and the count runs back down to 0 before the clock runs again.
class TimeTravel
{
public:
    static constexpr qint16 kArrivalSpeed = 88;

    TimeTravel(QWidget *dashboard, const CircuitRows &rows, const QLineEdit *entry, const CircuitsContext &context);

    void travelClick();   // Command3_Click: confirm, start, play the acceleration
    void start();         // Command7_Click
    void arrive();        // Command2_Click
    void countUpTick();   // Timer4
    void arrivalWatch();  // Timer5
    void countDownTick(); // Timer6

    qint16 counter() const { return counter_; }
    void resetCounter() { counter_ = 0; }

private:
    bool entryComplete() const;
    void setTimer(const char *name, bool on) const;

    const CircuitRows &rows_;
    const QLineEdit *entry_; // AlarmSetting
    CircuitsContext context_;
    qint16 counter_ = 0;           // the speed, 0..88
    QLineEdit *counterText_ = nullptr; // Text9: the counter as text during the count-up
    MorphDisplay *speed_ = nullptr;    // MorphDisplay10
};
