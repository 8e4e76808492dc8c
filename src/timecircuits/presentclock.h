#pragma once

#include "timecircuits/circuitscontext.h"

class CircuitRows;
class QLineEdit;
class QWidget;

// The live middle row: the local date and time every second, its month name, and the
// copy of the middle row into the bottom one.
class PresentClock
{
public:
    PresentClock(QWidget *dashboard, const CircuitRows &rows, const QLineEdit *destinationMinute,
                 const CircuitsContext &context);

    void tick();      // Timer1
    void monthTick(); // Timer2
    void mirror();    // Timer3
    void colonTick(); // Timer9: the unlit pictures cover the dashboard's lit colons

private:
    const CircuitRows &rows_;
    const QLineEdit *destinationMinute_; // DATAMIN
    CircuitsContext context_;
    // The clock's working fields, plain decimal numbers.
    QLineEdit *hour_ = nullptr;   // Text4
    QLineEdit *minute_ = nullptr; // Text5
    QLineEdit *year_ = nullptr;   // Text6
    QLineEdit *day_ = nullptr;    // Text7
    QLineEdit *month_ = nullptr;  // Text8
    int colonTicks_ = 0;          // Timer9 ticks so far
};
