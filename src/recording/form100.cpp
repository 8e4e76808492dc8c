#include "recording/form100.h"

#include "platform/designsurface.h"
#include "recording/wavewindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSlider>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <array>
#include <utility>

using DesignSurface::FontFamily;
using DesignSurface::Weight;

namespace {

// How long a window manager may take to minimise the window before it is hidden instead.
constexpr int kMinimiseGraceMs = 300;

const char *const kChannels[] = {"Mono", "Stereo"}; // 1 or 2 channels

const char *const kStyle = R"(
Form100 { background: black; }
QLabel { color: white; background: transparent; }
QCheckBox, QRadioButton { color: white; }
QCheckBox::indicator, QRadioButton::indicator { width: 12px; height: 12px; background: white; border: 1px solid #808080; }
QRadioButton::indicator { border-radius: 6px; }
QCheckBox::indicator:checked { background: #303030; border: 3px solid white; }
QRadioButton::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 black, stop:0.45 black, stop:0.55 white, stop:1 white); }
QCheckBox::indicator:disabled, QRadioButton::indicator:disabled { background: #a0a0a0; }
QGroupBox { color: white; border: 1px solid #808080; margin-top: 8px; }
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }
QGroupBox#Form1 { background: #008080; }
QLineEdit#txtfilename { color: red; background: black; border: 1px solid #404040; }
)";

template <class W>
W *placed(W *widget, const char *name, const QRect &twips, const QString &accessible = {})
{
    widget->setObjectName(QString::fromLatin1(name));
    if (!accessible.isEmpty())
        widget->setAccessibleName(accessible);
    DesignSurface::place(widget, twips);
    DesignSurface::setFont(widget, FontFamily::Sans, 8.25);
    return widget;
}

QLabel *label(QWidget *parent, const char *name, const char *text, const QRect &twips)
{
    QLabel *l = placed(new QLabel(QString::fromLatin1(text), parent), name, twips);
    // The sans family here is wider than the design's: a caption keeps a size at which it
    // fits its box instead of running under the list beside it ("Bit Per Sampl").
    DesignSurface::setFitText(l, l->text());
    return l;
}

// A drop-down list named for screen readers after the label beside it.
QComboBox *list(QWidget *parent, const char *name, const QRect &twips, const char *accessible)
{
    auto *box = placed(new QComboBox(parent), name, twips, QString::fromLatin1(accessible));
    box->setFocusPolicy(Qt::StrongFocus);
    return box;
}

template <class Button>
Button *button(QWidget *parent, const char *name, const char *caption, const QRect &twips)
{
    return placed(new Button(QString::fromLatin1(caption), parent), name, twips, QString::fromLatin1(caption));
}

QGroupBox *frame(QWidget *parent, const char *name, const char *caption, const QRect &twips)
{
    return placed(new QGroupBox(QString::fromLatin1(caption), parent), name, twips, QString::fromLatin1(caption));
}

QLineEdit *text(QWidget *parent, const char *name, const QString &value, const QRect &twips, const char *accessible)
{
    return placed(new QLineEdit(value, parent), name, twips, QString::fromLatin1(accessible));
}

// The entries of a list of numbers, `format` making each one's text; `selected` is chosen.
template <size_t N>
void fill(QComboBox *box, const std::array<int, N> &values, int selected, const char *format = "%1")
{
    box->clear();
    for (int v : values)
        box->addItem(QString::fromLatin1(format).arg(v));
    box->setCurrentIndex(int(std::find(values.begin(), values.end(), selected) - values.begin()));
}

void fillChannels(QComboBox *box, int channels)
{
    box->clear();
    for (const char *e : kChannels)
        box->addItem(QString::fromLatin1(e));
    box->setCurrentIndex(channels - 1);
}

// The number at `index` of a list's values; `fallback` when nothing is chosen.
template <size_t N>
int valueAt(const std::array<int, N> &values, int index, int fallback)
{
    return index >= 0 && index < int(N) ? values[size_t(index)] : fallback;
}

} // namespace

Form100::Form100(RecordingSession &session, Recorder &recorder, TimerRunner &runner, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session), timers_(std::make_unique<TimerTable>(runner))
{
    setObjectName(QStringLiteral("Form100"));
    setWindowTitle(QStringLiteral("Audio Capture Recording Control"));
    setAccessibleName(windowTitle());
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString::fromLatin1(kStyle));
    resize(kWidthTwips / DesignSurface::kTwipsPerPixel, kHeightTwips / DesignSurface::kTwipsPerPixel);

    buildDeviceRows();
    buildOutputType();
    buildPitchAndVolume();
    buildButtons();
    const TimerTable::Handle poll = timers_->add(QStringLiteral("WaveWindow"), WaveWindow::kPollMs, false);
    wave_ = new WaveWindow(recorder, *timers_, poll, this);
    wave_->setObjectName(QStringLiteral("WaveWindow"));

    Form_Load();
    connectSettings();
    connect(&session_, &RecordingSession::stateChanged, this, &Form100::showState);
    connect(&session_, &RecordingSession::outputFileChanged, txtfilename_, &QLineEdit::setText);
    txtfilename_->setText(session_.outputFile());
    cmdpause_->setEnabled(false);
    cmdresume_->setEnabled(false);
    showWaveForm();
    if (session_.takeRuns())
        showState(session_.state());
}

Form100::~Form100()
{
    // No poll may reach the wave window while it goes.
    timers_.reset();
}

void Form100::buildDeviceRows()
{
    label(this, "Label3", "Audio Device", {120, 120, 1575, 315});
    cboaudiodevice_ = list(this, "cboaudiodevice", {1800, 120, 3375, 315}, "Audio Device");
    connect(cboaudiodevice_, &QComboBox::activated, this, &Form100::cboaudiodevice_Click);
    label(this, "Label2", "Input Pin", {120, 600, 1575, 315});
    cboinputpin_ = list(this, "cboinputpin", {1800, 600, 3375, 315}, "Input Pin");
}

void Form100::buildOutputType()
{
    QGroupBox *f = frame(this, "Form1", "Output Type", {0, 1560, 6135, 4695});
    optMP3_ = button<QRadioButton>(f, "optMP3", "MP3", {240, 240, 1215, 255});
    label(f, "Label10", "Channel", {360, 600, 1095, 315});
    cbomp3channel_ = list(f, "cbomp3channel", {1560, 600, 1335, 315}, "MP3 Channel");
    label(f, "Label12", "Sample Per", {3120, 600, 1035, 315});
    cbomp3freq_ = list(f, "cbomp3freq", {4200, 600, 1335, 315}, "MP3 Sample Per");
    label(f, "Label11", "khz", {5640, 600, 435, 315});
    label(f, "Label9", "Audio Bitrate", {360, 1080, 1155, 315});
    cbomp3bitrate_ = list(f, "cbomp3bitrate", {1560, 1080, 1335, 315}, "Audio Bitrate");

    optwma_ = button<QRadioButton>(f, "optwma", "WMA", {240, 1800, 1215, 255});
    connect(optwma_, &QRadioButton::clicked, this, &Form100::optwma_Click);
    label(f, "Label7", "Profile", {240, 2160, 675, 315});
    cbowma_ = list(f, "cbowma", {960, 2160, 5055, 315}, "Profile");

    optwave_ = button<QRadioButton>(f, "optwave", "Wave", {240, 2640, 915, 255});
    connect(optwave_, &QRadioButton::clicked, this, &Form100::optwave_Click);
    label(f, "Label4", "Channel", {1200, 2640, 1095, 315});
    label(f, "Label5", "Bit Per Sample", {1200, 3120, 1155, 315});
    cboChannel_ = list(f, "cboChannel", {2400, 3120, 1335, 315}, "Wave Channel");
    label(f, "Label6", "Sample Per", {1200, 3600, 1155, 315});
    cbofreq_ = list(f, "cbofreq", {2400, 3600, 1335, 315}, "Wave Sample Per");
    label(f, "Label1", "khz", {4320, 3600, 435, 315});
}

void Form100::buildPitchAndVolume()
{
    QGroupBox *pitch = frame(this, "Frame1", "Pitch", {6480, 4440, 6135, 1815});
    chkusepitch_ = button<QCheckBox>(pitch, "chkusepitch", "Use Pitch", {120, 240, 1815, 315});
    connect(chkusepitch_, &QCheckBox::clicked, this, &Form100::chkusepitch_Click);
    cmdpitchdefault_ = button<QPushButton>(pitch, "cmdpitchdefault", "Restore Default", {4680, 240, 1335, 375});
    cmdpitchdefault_->setEnabled(false);
    label(pitch, "Label32", "voice to man <-", {480, 600, 1935, 255});
    label(pitch, "Label33", "-> voice to child", {3840, 600, 1935, 255});
    sliderPitch_ = placed(new QSlider(Qt::Horizontal, pitch), "SliderPitch", {480, 840, 4815, 630}, QStringLiteral("Pitch"));
    sliderPitch_->setTickPosition(QSlider::TicksBelow);
    connect(cmdpitchdefault_, &QPushButton::clicked, this, [this] { sliderPitch_->setValue(20); });

    QGroupBox *volume = frame(this, "Frame2", "Record Volume", {6480, 6960, 6135, 1455});
    label(volume, "Label13", "Min", {120, 720, 555, 255});
    label(volume, "Label14", "Max", {5400, 720, 555, 255});
    sliderRecordVol_ = placed(new QSlider(Qt::Horizontal, volume), "SliderRecordVol", {720, 600, 4575, 630},
                              QStringLiteral("Record Volume"));
    sliderRecordVol_->setTickPosition(QSlider::TicksBelow);
}

void Form100::buildButtons()
{
    cmdpause_ = button<QPushButton>(this, "cmdpause", "Pause", {240, 7680, 2055, 1095});
    connect(cmdpause_, &QPushButton::clicked, &session_, &RecordingSession::pause);
    cmdresume_ = button<QPushButton>(this, "cmdresume", "Resume", {2520, 7680, 1335, 1095});
    connect(cmdresume_, &QPushButton::clicked, &session_, &RecordingSession::resume);
    command2_ = button<QPushButton>(this, "Command2", "Exit", {4080, 7680, 2175, 1095});
    connect(command2_, &QPushButton::clicked, this, &Form100::Command2_Click);

    txtfilename_ = text(this, "txtfilename", QString(), {7560, 8760, 5175, 285}, "Save to");
    txtfilename_->setEnabled(false);
}

void Form100::Form_Load()
{
    session_.load();
    const RecordingSettings &s = session_.settings();
    using S = RecordingSettings;
    fill(cbomp3bitrate_, S::kMp3Bitrates, s.mp3BitrateKbps, "%1 bps");
    fillChannels(cbomp3channel_, s.mp3Channels);
    fillChannels(cboChannel_, s.waveChannels);
    fill(cbofreq_, S::kWaveRates, s.waveSampleRate);
    fill(cbomp3freq_, S::kMp3Rates, s.mp3SampleRate);
    optMP3_->setChecked(s.format == RecordFormat::Mp3);
    optwma_->setChecked(s.format == RecordFormat::Wma);
    optwave_->setChecked(s.format == RecordFormat::Wave);
    chkusepitch_->setChecked(s.usePitch);
    sliderPitch_->setRange(0, 40);
    sliderPitch_->setValue(s.pitchStep);
    sliderRecordVol_->setRange(0, 10);
    sliderRecordVol_->setValue(s.volumeStep);
    cbowma_->addItems(session_.wmaProfiles());
    cbowma_->setCurrentIndex(s.wmaProfile);
    cboaudiodevice_->addItems(session_.devices());
    cboaudiodevice_->setCurrentIndex(s.device);
    cboinputpin_->addItems(session_.inputs());
    cboinputpin_->setCurrentIndex(s.input);
}

// Every choice goes to the session's settings for the next take.
void Form100::connectSettings()
{
    RecordingSettings &s = session_.settings();
    using S = RecordingSettings;
    const auto onChange = [this](QComboBox *box, auto write) {
        connect(box, &QComboBox::currentIndexChanged, this, write);
    };
    const auto onFormat = [this, &s](QRadioButton *option, RecordFormat format) {
        connect(option, &QRadioButton::toggled, this, [&s, format](bool on) {
            if (on)
                s.format = format;
        });
    };
    onFormat(optMP3_, RecordFormat::Mp3);
    onFormat(optwma_, RecordFormat::Wma);
    onFormat(optwave_, RecordFormat::Wave);
    onChange(cbomp3channel_, [&s](int i) { s.mp3Channels = i + 1; });
    onChange(cbomp3freq_, [&s](int i) { s.mp3SampleRate = valueAt(S::kMp3Rates, i, s.mp3SampleRate); });
    onChange(cbomp3bitrate_, [&s](int i) { s.mp3BitrateKbps = valueAt(S::kMp3Bitrates, i, s.mp3BitrateKbps); });
    onChange(cbowma_, [&s](int i) { s.wmaProfile = i; });
    onChange(cboChannel_, [&s](int i) { s.waveChannels = i + 1; });
    onChange(cbofreq_, [&s](int i) { s.waveSampleRate = valueAt(S::kWaveRates, i, s.waveSampleRate); });
    onChange(cboinputpin_, [&s](int i) { s.input = i; });
    connect(chkusepitch_, &QCheckBox::toggled, this, [&s](bool on) { s.usePitch = on; });
    connect(sliderPitch_, &QSlider::valueChanged, &session_, &RecordingSession::setPitchStep);
    connect(sliderRecordVol_, &QSlider::valueChanged, &session_, &RecordingSession::setVolumeStep);
}

void Form100::cboaudiodevice_Click()
{
    session_.chooseDevice(cboaudiodevice_->currentIndex());
    cboinputpin_->clear();
    cboinputpin_->addItems(session_.inputs());
    cboinputpin_->setCurrentIndex(session_.settings().input);
}

void Form100::optwma_Click()
{
    cboChannel_->setEnabled(false);
    cbofreq_->setEnabled(false);
    cbowma_->setEnabled(true);
}

void Form100::optwave_Click()
{
    cboChannel_->setEnabled(true);
    cbofreq_->setEnabled(true);
    cbowma_->setEnabled(false);
}

void Form100::chkusepitch_Click()
{
    sliderPitch_->setEnabled(chkusepitch_->isChecked());
    cmdpitchdefault_->setEnabled(chkusepitch_->isChecked());
}

QString Form100::outputFileText() const { return txtfilename_->text(); }

void Form100::showState(RecordingSession::State state)
{
    using State = RecordingSession::State;
    const State before = std::exchange(shown_, state);
    if (state == State::Idle) {
        wave_->follow(false);
        showWaveForm();
        setRecordingState(false);
    } else if (before == State::Idle) {
        placeWaveForm();
        setRecordingState(true);
    }
    cmdpause_->setEnabled(state == State::Recording);
    cmdresume_->setEnabled(state == State::Paused);
}

void Form100::setRecordingState(bool recording)
{
    chkusepitch_->setEnabled(!recording);
    const bool pitchOn = !recording || chkusepitch_->isChecked();
    sliderPitch_->setEnabled(pitchOn);
    cmdpitchdefault_->setEnabled(pitchOn);
}

// Where and how the take's wave form shows; it follows the recorder while the take runs.
void Form100::placeWaveForm()
{
    const RecordingSettings::Wave &w = session_.settings().wave;
    wave_->setWindowTitle(w.caption);
    wave_->setAccessibleName(w.caption);
    wave_->setWindowFlag(Qt::Tool, w.popup);
    DesignSurface::place(wave_, QRect(w.pixels.topLeft() * DesignSurface::kTwipsPerPixel,
                                      w.pixels.size() * DesignSurface::kTwipsPerPixel));
    DesignSurface::apply(wave_, DesignSurface::currentScale(this));
    wave_->setDivisor(w.divisor);
    wave_->setOffset(0, session_.settings().waveOffset(0));
    wave_->setOffset(1, session_.settings().waveOffset(1));
    showWaveForm();
    wave_->raise();
    wave_->follow(w.shown);
}

void Form100::showWaveForm() { wave_->setVisible(session_.takeRuns() && session_.settings().wave.shown); }

void Form100::Command2_Click()
{
    showMinimized();
    // Without a window manager (a kiosk session, some tiling set-ups) nothing minimises the
    // window and it would stay over the decks: it is hidden instead once the manager had
    // its chance. "Recording Properties" shows it again either way.
    QTimer::singleShot(kMinimiseGraceMs, this, [this] {
        if (windowState().testFlag(Qt::WindowMinimized) && isVisible() && windowHandle() && windowHandle()->isExposed())
            hide();
    });
}

void Form100::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const double scale = std::min(double(width()) * DesignSurface::kTwipsPerPixel / kWidthTwips,
                                  double(height()) * DesignSurface::kTwipsPerPixel / kHeightTwips);
    DesignSurface::apply(this, scale);
}
