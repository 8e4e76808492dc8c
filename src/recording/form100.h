#pragma once

#include "platform/timertable.h"
#include "recording/recordingsession.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class Recorder;
class TimerRunner;
class WaveWindow;

// The recording window "Audio Capture Recording Control": a view of the recording session
// where the user chooses how the next take is made, pauses and resumes a take, and changes
// its pitch and volume live. Takes are started and stopped from the DJ panel.
class Form100 : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidthTwips = 15945;
    static constexpr int kHeightTwips = 10455;

    // Created hidden; the lists are filled from the session at once (Form_Load). Its own
    // timer table runs on `runner`.
    Form100(RecordingSession &session, Recorder &recorder, TimerRunner &runner, QWidget *parent = nullptr);
    ~Form100() override;

    QString outputFileText() const; // txtfilename
    WaveWindow *waveWindow() const { return wave_; }
    TimerTable &timers() { return *timers_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildDeviceRows();
    void buildOutputType();
    void buildPitchAndVolume();
    void buildButtons();
    void connectSettings();

    void Form_Load();
    void cboaudiodevice_Click();
    void optwma_Click();
    void optwave_Click();
    void chkusepitch_Click();
    void Command2_Click(); // "Exit"

    void showState(RecordingSession::State state);
    void setRecordingState(bool recording);
    void placeWaveForm();
    void showWaveForm();

    RecordingSession &session_;
    std::unique_ptr<TimerTable> timers_; // before the wave window, whose poll it runs
    RecordingSession::State shown_ = RecordingSession::State::Idle;

    QComboBox *cboaudiodevice_, *cboinputpin_;
    QRadioButton *optMP3_, *optwma_, *optwave_;
    QComboBox *cbomp3channel_, *cbomp3freq_, *cbomp3bitrate_, *cbowma_;
    QComboBox *cboChannel_, *cbofreq_;
    QCheckBox *chkusepitch_;
    QPushButton *cmdpitchdefault_;
    QSlider *sliderPitch_, *sliderRecordVol_;
    QPushButton *cmdpause_, *cmdresume_, *command2_;
    QLineEdit *txtfilename_;
    WaveWindow *wave_;
};
