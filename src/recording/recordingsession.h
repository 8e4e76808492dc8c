#pragma once

#include "platform/recorder.h"
#include "platform/timertable.h"
#include "recording/recordclock.h"
#include "recording/recordingsettings.h"

#include <QObject>
#include <QStringList>

class Dialogs;

// One take at a time: its settings, the recorder behind it, and the DJ panel's elapsed
// time (Timer24, started by Timer25 once a take runs). The recording window and the DJ
// panel's record controls are two views of it; both follow stateChanged().
class RecordingSession : public QObject, private Recorder::Listener
{
    Q_OBJECT
public:
    enum class State { Idle, Recording, Paused };

    RecordingSession(Recorder &recorder, Dialogs &dialogs);
    ~RecordingSession() override;

    // Timer24, the elapsed-time tick, and Timer25, the tick starter.
    void attachTimers(TimerTable &timers, TimerTable::Handle timer24, TimerTable::Handle timer25);

    // Lists the recorder's devices and WMA profiles and chooses the first of each (and the
    // device's first input). Once; later calls change nothing.
    void load();
    const QStringList &devices() const { return devices_; }
    const QStringList &inputs() const { return inputs_; } // of the chosen device
    const QStringList &wmaProfiles() const { return wmaProfiles_; }
    void chooseDevice(int device); // lists its inputs and chooses the first

    RecordingSettings &settings() { return settings_; } // for the next take
    const RecordingSettings &settings() const { return settings_; }
    // Live during a take, and kept for the next one.
    void setPitchStep(int step);  // 0..40
    void setVolumeStep(int step); // 0..10

    // "Start Recording": asks for a folder and starts a take there. False when none runs
    // afterwards (cancelled, refused, failed; the messages are shown).
    bool start();
    void stop();
    void pause();
    void resume();

    State state() const { return state_; }
    bool takeRuns() const { return state_ != State::Idle; }
    // The file of the last start, native separators; set even when the choices were refused.
    const QString &outputFile() const { return outputFile_; }
    const RecordClock &clock() const { return clock_; }

Q_SIGNALS:
    void stateChanged(RecordingSession::State state);
    void outputFileChanged(const QString &file);
    void elapsedChanged(); // clock() moved or was reset
    // Every check of the tick starter; the recording window is made at the first.
    void tickStarterChecked();

private:
    void setState(State state);
    void Timer24_Timer();
    void Timer25_Timer();
    void failed(const QString &text, const QString &why);
    void recordingFailed(const QString &why) override;
    void recordingRefused(const QString &why) override;
    void recordingFinished(const QString &file, const QString &error) override;

    Recorder &recorder_;
    Dialogs &dialogs_;
    TimerTable *timers_ = nullptr;
    TimerTable::Handle timer24_;
    RecordingSettings settings_;
    QStringList devices_, inputs_, wmaProfiles_;
    bool loaded_ = false;
    State state_ = State::Idle;
    QString outputFile_;
    RecordClock clock_;
};
