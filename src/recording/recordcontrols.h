#pragma once

#include <QObject>
#include <memory>

class Form100;
class QLabel;
class QPushButton;
class QWidget;
class Recorder;
class RecordingSession;
class TimerRunner;

// The DJ panel's record controls: the record and stop buttons, "Recording Properties",
// the "RECORDING " banner and the elapsed time; a view of the recording session, whose
// settings the recording window shows. The window is made at the tick starter's first
// check, or earlier when a button asks for it.
class RecordControls : public QObject
{
    Q_OBJECT
public:
    // The recording window runs its timers on `runner`.
    RecordControls(QWidget *djPanel, RecordingSession &session, Recorder &recorder, TimerRunner &runner);
    ~RecordControls() override;

    // At shutdown: a running take is stopped (and finished) and the window closed.
    void closeWindow();

    Form100 *window() const { return form100_.get(); } // null before the tick starter's first check

    void Command47_Click(); // record
    void Command48_Click(); // stop
    void Command51_Click(); // "Recording Properties"

private:
    Form100 &ensureWindow();
    // Armed: the banner and the elapsed time show, only stop can be pressed.
    void showArmed(bool armed);
    void showElapsed();

    RecordingSession &session_;
    Recorder &recorder_;
    TimerRunner &runner_;
    std::unique_ptr<Form100> form100_;

    QPushButton *record_, *stop_, *properties_; // Command47, Command48, Command51
    QLabel *banner_;                            // Label43, "RECORDING "
    QLabel *hours_, *minutes_, *seconds_;       // Label41, Label38, Label39
    QLabel *hoursUnit_, *minutesUnit_, *secondsUnit_; // Label42, Label40, Label37
};
