#pragma once

#include "platform/timertable.h"
#include "recording/recordclock.h"

#include <QObject>
#include <memory>

class Dialogs;
class Form100;
class QLabel;
class QPushButton;
class QWidget;
class Recorder;


// The DJ panel's record controls: the record and stop buttons, "Recording Properties",
// the "RECORDING " banner and the elapsed time. Every take uses the recording window's
// settings: the buttons press its hidden "Start Recording" and "Stop".
class RecordControls : public QObject
{
    Q_OBJECT
public:
    RecordControls(QWidget *djPanel, Recorder &recorder, Dialogs &dialogs);
    ~RecordControls() override;

    // Timer24, the elapsed-time tick, and Timer25, the tick starter.
    void attachTimers(TimerTable &timers, TimerTable::Handle timer24, TimerTable::Handle timer25);
    // At shutdown: a running take is stopped (and finished) and the window closed.
    void closeWindow();

    Form100 *window() const { return form100_.get(); } // null before the tick starter's first check
    const RecordClock &clock() const { return clock_; }

    void Command47_Click(); // record
    void Command48_Click(); // stop
    void Command51_Click(); // "Recording Properties"
    void Timer24_Timer();
    void Timer25_Timer();

private:
    Form100 &ensureWindow();
    void showTime(bool visible);
    void toIdle();

    QWidget *panel_;
    Recorder &recorder_;
    Dialogs &dialogs_;
    TimerTable *timers_ = nullptr;
    TimerTable::Handle timer24_;
    std::unique_ptr<Form100> form100_;
    RecordClock clock_;

    QPushButton *command47_, *command48_, *command51_;
    QLabel *label43_;                       // "RECORDING "
    QLabel *label41_, *label38_, *label39_; // hours, minutes, seconds
    QLabel *label42_, *label40_, *label37_; // their units
};
