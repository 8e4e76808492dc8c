#pragma once

#include "platform/recorder.h"

#include <QWidget>

class Dialogs;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSlider;
class WaveWindow;

// The recording window "Audio Capture Recording Control": the settings of a take and the
// recorder behind them. Takes are started and stopped from the DJ panel, which presses the
// window's hidden "Start Recording" and "Stop" buttons.
class Form100 : public QWidget, private Recorder::Listener
{
    Q_OBJECT
public:
    static constexpr int kWidthTwips = 15945;
    static constexpr int kHeightTwips = 10455;

    // Created hidden; the lists are filled from the recorder at once (Form_Load).
    Form100(Recorder &recorder, Dialogs &dialogs, QWidget *parent = nullptr);
    ~Form100() override;

    QPushButton *command1() const { return command1_; } // "Start Recording"
    QPushButton *command3() const { return command3_; } // "Stop"
    QString outputFileText() const;                      // txtfilename
    bool isRecording() const { return recorder_.isRecording(); }
    WaveWindow *waveWindow() const { return wave_; }

Q_SIGNALS:
    // The window went back to idle without its "Stop": the folder browser was cancelled,
    // the settings were refused, or the take could not start or broke off.
    void abandoned();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildDeviceRows();
    void buildOutputType();
    void buildPitchAndVolume();
    void buildButtons();
    void buildWaveSettings();

    void Form_Load();
    void cboaudiodevice_Click();
    void optwma_Click();
    void optwave_Click();
    void chkcapturespeaker_Click();
    void chkusepitch_Click();
    void Command1_Click(); // "Start Recording"
    void Command3_Click(); // "Stop"
    void cmdpause_Click();
    void cmdresume_Click();
    void Command2_Click(); // "Exit"
    void pickWaveColour(int channel); // -1 background, 0 left, 1 right

    // Fills `settings` from the output-type controls; false (after the message) when the
    // choice is refused.
    bool outputSettings(const QString &folder, RecordSettings &settings);
    int channelOffset(QScrollBar *scroll, QCheckBox *down, QLineEdit *text);
    void setRecordingState(bool recording);
    void failed(const QString &text, const QString &why);

    void recordingFailed(const QString &why) override;
    void recordingRefused(const QString &why) override;
    void recordingFinished(const QString &file, const QString &error) override;

    Recorder &recorder_;
    Dialogs &dialogs_;

    QComboBox *cboaudiodevice_, *cboinputpin_;
    QCheckBox *chkcapturespeaker_;
    QRadioButton *optMP3_, *optwma_, *optwave_;
    QComboBox *cbomp3channel_, *cbomp3freq_, *cbomp3bitrate_, *cbowma_;
    QComboBox *cboChannel_, *cbofreq_, *cbobitpersample_;
    QCheckBox *chkusepitch_;
    QPushButton *cmdpitchdefault_;
    QSlider *sliderPitch_, *sliderRecordVol_;
    QPushButton *command1_, *command3_, *cmdpause_, *cmdresume_, *command2_;
    QLineEdit *txtfilename_;
    WaveWindow *wave_;

    // The hidden wave-window settings; every take uses what they hold.
    QCheckBox *chkshowwaveform_, *chkshowpopup_, *chkleftdown_, *chkrightdown_;
    QLineEdit *txtleft_, *txttop_, *txtwidth_, *txtheight_, *text1_, *txtleftoffset_, *txtrightoffset_;
    QScrollBar *hScrollDivisor_, *hScrollLeft_, *hScrollRight_;
    QPushButton *cmdwavebgcolor_, *cmdwaveleftcolor_, *cmdwaverightcolor_;
};
