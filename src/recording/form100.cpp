/*
 * Builds the "Audio Capture Recording Control" window and turns its settings into one take of the
 * recorder. Each control is created at a design rectangle in twips through DesignSurface, and
 * resizeEvent later rescales the whole layout. The constructor builds the rows in a fixed order,
 * registers the form as the recorder's listener and fills the lists at once through Form_Load. A
 * take begins in Command1_Click: it asks for a folder, applies the wave-window settings, collects
 * the output format through outputSettings and starts the recorder, and only then switches the
 * buttons through setRecordingState. Refusals and breaks reported by the recorder all go through
 * failed, which returns the window to idle and emits abandoned.
 */
#include "recording/form100.h"

#include "platform/designsurface.h"
#include "platform/dialogs.h"
#include "recording/mp3rules.h"
#include "recording/wavewindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QWindow>

#include <algorithm>

using DesignSurface::FontFamily;
using DesignSurface::Weight;

namespace {

// Only the leading number of each entry is used, through leadingNumber, and it reaches Mp3Rules
// and the recorder as kb/s. Some entries hold at one sample rate and not at another; Mp3Rules
// refuses those pairs when the take starts.
const char *const kMp3Bitrates[] = {"8 bps",   "16 bps",  "24 bps",  "32 bps",  "40 bps",  "48 bps",
                                    "56 bps",  "64 bps",  "80 bps",  "96 bps",  "112 bps", "128 bps",
                                    "144 bps", "160 bps", "192 bps", "224 bps", "256 bps", "320 bps"};
// How long a window manager may take to minimise the window before it is hidden instead.
constexpr int kMinimiseGraceMs = 300;

// A list's index plus one is the channel count (Mono 1, Stereo 2), and the sample-size index 0
// means 8 bits and any other index 16; the rate lists are read back with toInt on their text, so
// each entry must stay a plain number.
const char *const kChannels[] = {"Mono", "Stereo"};
const char *const kWaveRates[] = {"8000", "11025", "22050", "44100"};
const char *const kMp3Rates[] = {"22050", "44100"};
const char *const kSampleSizes[] = {"8 bit", "16 bit"};

// The #Form1 and #txtfilename selectors match the object names that placed() sets, so renaming
// those widgets drops their colours.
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

// Used as the caption of every message box this window shows.
QString title() { return QCoreApplication::applicationName(); }

// The number an entry starts with: "224 bps" is 224.
int leadingNumber(const QString &entry) { return entry.section(QLatin1Char(' '), 0, 0).toInt(); }

// Sets the object name and the accessible name before DesignSurface places the widget and gives it
// the 8.25 sans font, and returns the same pointer so creation, placing and assignment fit in one
// expression. An empty accessible name leaves the widget's own.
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
    // The fitted size is worked out from the text, so the font has to be set first, which placed()
    // has already done.
    QLabel *l = placed(new QLabel(QString::fromLatin1(text), parent), name, twips);
    // The sans family here is wider than the design's: a caption keeps a size at which it
    // fits its box instead of running under the list beside it ("Bit Per Sampl").
    DesignSurface::setFitText(l, l->text());
    return l;
}

// A drop-down list named for screen readers after the label beside it.
QComboBox *list(QWidget *parent, const char *name, const QRect &twips, const char *accessible)
{
    // StrongFocus lets the list take keyboard focus by tab as well as by click.
    auto *box = placed(new QComboBox(parent), name, twips, QString::fromLatin1(accessible));
    box->setFocusPolicy(Qt::StrongFocus);
    return box;
}

// The caption is also the accessible name, so a screen reader reads the button as it is labelled.
template <class Button>
Button *button(QWidget *parent, const char *name, const char *caption, const QRect &twips)
{
    return placed(new Button(QString::fromLatin1(caption), parent), name, twips, QString::fromLatin1(caption));
}

QGroupBox *frame(QWidget *parent, const char *name, const char *caption, const QRect &twips)
{
    return placed(new QGroupBox(QString::fromLatin1(caption), parent), name, twips, QString::fromLatin1(caption));
}

// The list is cleared first, so filling it again gives no duplicates. The first entry added to the
// empty list becomes current, so a `selected` text missing from `entries` leaves the first entry
// chosen.
template <size_t N>
void fill(QComboBox *box, const char *const (&entries)[N], const char *selected)
{
    box->clear();
    for (const char *e : entries)
        box->addItem(QString::fromLatin1(e));
    box->setCurrentText(QString::fromLatin1(selected));
}

QScrollBar *scrollBar(QWidget *parent, const char *name, const QRect &twips, int max, int value, const char *accessible)
{
    // The range is set before the value, so the value is clamped to the new range and not to the
    // scroll bar's default one.
    auto *s = placed(new QScrollBar(Qt::Horizontal, parent), name, twips, QString::fromLatin1(accessible));
    s->setRange(0, max);
    s->setValue(value);
    return s;
}

QLineEdit *text(QWidget *parent, const char *name, const QString &value, const QRect &twips, const char *accessible)
{
    auto *t = placed(new QLineEdit(value, parent), name, twips, QString::fromLatin1(accessible));
    return t;
}

} // namespace

// With CustomizeWindowHint only the hints named here are given, so the title bar has a close
// button and no minimise or maximise button.
Form100::Form100(Recorder &recorder, Dialogs &dialogs, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      recorder_(recorder), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("Form100"));
    setWindowTitle(QStringLiteral("Audio Capture Recording Control"));
    setAccessibleName(windowTitle());
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString::fromLatin1(kStyle));
    // The window starts at the design size converted from twips to pixels, which is the size at
    // which resizeEvent computes a scale of 1.
    resize(kWidthTwips / DesignSurface::kTwipsPerPixel, kHeightTwips / DesignSurface::kTwipsPerPixel);

    // buildButtons creates wave_ before buildWaveSettings connects the divisor scroll bar to it;
    // built the other way round, that connect would receive a null receiver.
    buildDeviceRows();
    buildOutputType();
    buildPitchAndVolume();
    buildButtons();
    buildWaveSettings();

    // The slider connections already exist, so the values Form_Load sets on the sliders reach the
    // recorder as soon as it runs. The destructor removes the listener again.
    recorder_.setListener(this);
    Form_Load();
}

// Clearing the listener keeps the recorder from calling back into a destroyed form.
Form100::~Form100() { recorder_.setListener(nullptr); }

void Form100::buildDeviceRows()
{
    label(this, "Label3", "Audio Device", {120, 120, 1575, 315});
    cboaudiodevice_ = list(this, "cboaudiodevice", {1800, 120, 3375, 315}, "Audio Device");
    // activated fires only when the user picks a device, not when the index is set in code, which
    // is why Form_Load calls cboaudiodevice_Click itself.
    connect(cboaudiodevice_, &QComboBox::activated, this, &Form100::cboaudiodevice_Click);
    label(this, "Label2", "Input Pin", {120, 600, 1575, 315});
    cboinputpin_ = list(this, "cboinputpin", {1800, 600, 3375, 315}, "Input Pin");
    chkcapturespeaker_ = button<QCheckBox>(this, "chkcapturespeaker",
                                           "Capture From Speaker (For win7, window 8 and vista only)",
                                           {120, 1080, 4455, 255});
    // Hidden, yet Command1_Click still reads it for fromSpeaker, so it counts as unchecked unless
    // code checks it.
    chkcapturespeaker_->hide();
    connect(chkcapturespeaker_, &QCheckBox::clicked, this, &Form100::chkcapturespeaker_Click);
}

void Form100::buildOutputType()
{
    // MP3 is the checked type at start, and outputSettings treats "neither Wave nor WMA" as MP3.
    QGroupBox *f = frame(this, "Form1", "Output Type", {0, 1560, 6135, 4695});
    optMP3_ = button<QRadioButton>(f, "optMP3", "MP3", {240, 240, 1215, 255});
    optMP3_->setChecked(true);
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

    // Parented to the form rather than the Output Type frame and hidden, yet outputSettings reads
    // it for the Wave sample size and the WMA and Wave handlers enable and disable it.
    cbobitpersample_ = list(this, "cbobitpersample", {4200, 6240, 1335, 315}, "Bit Per Sample");
    cbobitpersample_->hide();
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
    // 20 is the middle of the 0..40 range that Form_Load sets, which the connection below sends to
    // the recorder as pitch 0.
    connect(cmdpitchdefault_, &QPushButton::clicked, this, [this] { sliderPitch_->setValue(20); });
    // The slider runs 0..40 and the recorder gets -20..20: slider value 25 becomes pitch 5, and 0
    // becomes -20.
    connect(sliderPitch_, &QSlider::valueChanged, this, [this](int value) { recorder_.setPitch(value - 20); });

    QGroupBox *volume = frame(this, "Frame2", "Record Volume", {6480, 6960, 6135, 1455});
    label(volume, "Label13", "Min", {120, 720, 555, 255});
    label(volume, "Label14", "Max", {5400, 720, 555, 255});
    sliderRecordVol_ = placed(new QSlider(Qt::Horizontal, volume), "SliderRecordVol", {720, 600, 4575, 630},
                              QStringLiteral("Record Volume"));
    sliderRecordVol_->setTickPosition(QSlider::TicksBelow);
    // The 0..10 slider becomes a 0.0..1.0 volume: the start value 3 gives 0.3.
    connect(sliderRecordVol_, &QSlider::valueChanged, this, [this](int value) { recorder_.setVolume(value * 0.1); });
}

void Form100::buildButtons()
{
    // Start and Stop stay hidden; clicking them from code through command1() and command3() still
    // runs Command1_Click and Command3_Click, because their clicked signals are connected here.
    command1_ = button<QPushButton>(this, "Command1", "Start Recording", {240, 6960, 2055, 615});
    command1_->hide();
    connect(command1_, &QPushButton::clicked, this, &Form100::Command1_Click);
    command3_ = button<QPushButton>(this, "Command3", "Stop", {2520, 6960, 1335, 615});
    command3_->hide();
    command3_->setEnabled(false);
    connect(command3_, &QPushButton::clicked, this, &Form100::Command3_Click);
    cmdpause_ = button<QPushButton>(this, "cmdpause", "Pause", {240, 7680, 2055, 1095});
    cmdpause_->setEnabled(false);
    connect(cmdpause_, &QPushButton::clicked, this, &Form100::cmdpause_Click);
    cmdresume_ = button<QPushButton>(this, "cmdresume", "Resume", {2520, 7680, 1335, 1095});
    cmdresume_->setEnabled(false);
    connect(cmdresume_, &QPushButton::clicked, this, &Form100::cmdresume_Click);
    command2_ = button<QPushButton>(this, "Command2", "Exit", {4080, 7680, 2175, 1095});
    connect(command2_, &QPushButton::clicked, this, &Form100::Command2_Click);

    label(this, "Label8", "Save to", {6480, 8760, 975, 285})->hide();
    // Disabled, so it only displays the output path that outputSettings writes into it.
    txtfilename_ = text(this, "txtfilename", QString(), {7560, 8760, 5175, 285}, "Save to");
    txtfilename_->setEnabled(false);

    // wave_ is a child of the form; Command1_Click sets its title, position, size and Tool flag
    // before each take.
    wave_ = new WaveWindow(recorder_, this);
    wave_->setObjectName(QStringLiteral("WaveWindow"));
    wave_->hide();
}

void Form100::buildWaveSettings()
{
    // Frame3 is hidden, but every take reads the controls inside it, so their default values here
    // are what takes use.
    QGroupBox *f = frame(this, "Frame3", "Wave Window", {0, 1680, 6135, 4335});
    f->hide();
    chkshowwaveform_ = button<QCheckBox>(f, "chkshowwaveform", "Show Wave Form", {120, 240, 1815, 255});
    chkshowwaveform_->setChecked(true);
    chkshowpopup_ = button<QCheckBox>(f, "chkshowpopup", "Show Popup", {2040, 240, 1455, 255});
    txtleft_ = text(f, "txtleft", QStringLiteral("418"), {720, 600, 735, 285}, "Left");
    txttop_ = text(f, "txttop", QStringLiteral("0"), {2160, 600, 735, 285}, "Top");
    txtwidth_ = text(f, "txtwidth", QStringLiteral("400"), {3600, 600, 735, 285}, "Width");
    txtheight_ = text(f, "txtheight", QStringLiteral("300"), {5040, 600, 735, 285}, "Height");
    text1_ = text(f, "Text1", QStringLiteral("My Wave Window"), {720, 1020, 3015, 285}, "Caption");
    // The divisor runs 0..12 and starts at 12, and both channel offsets run 0..1024 and start at
    // 50.
    hScrollDivisor_ = scrollBar(f, "HScrollDivisor", {720, 1440, 3015, 255}, 12, 12, "Divisor");
    hScrollLeft_ = scrollBar(f, "HScrollLeft", {720, 1920, 3015, 255}, 1024, 50, "Left Channel Offset");
    chkleftdown_ = button<QCheckBox>(f, "chkleftdown", "Down Direction", {3840, 1920, 1575, 255});
    txtleftoffset_ = text(f, "txtleftoffset", QString(), {5400, 1920, 615, 285}, "Left Channel Offset");
    hScrollRight_ = scrollBar(f, "HScrollRight", {720, 2400, 3015, 255}, 1024, 50, "Right Channel Offset");
    chkrightdown_ = button<QCheckBox>(f, "chkrightdown", "Down Direction", {3840, 2400, 1575, 255});
    chkrightdown_->setChecked(true);
    txtrightoffset_ = text(f, "txtrightoffset", QString(), {5400, 2400, 615, 285}, "Right Channel Offset");
    QGroupBox *colours = frame(f, "Frame4", "Wave Form Color", {120, 2880, 5895, 1335});
    cmdwavebgcolor_ = button<QPushButton>(colours, "cmdwavebgcolor", "Background Color", {120, 360, 1815, 495});
    cmdwaveleftcolor_ = button<QPushButton>(colours, "cmdwaveleftcolor", "Left Channel Color", {2040, 360, 1815, 495});
    cmdwaverightcolor_ = button<QPushButton>(colours, "cmdwaverightcolor", "Right Channel Color", {3960, 360, 1815, 495});
    // -1 picks the background colour and 0 and 1 pick the left and right channels, which is the
    // numbering WaveWindow::colour and setColour take.
    connect(cmdwavebgcolor_, &QPushButton::clicked, this, [this] { pickWaveColour(-1); });
    connect(cmdwaveleftcolor_, &QPushButton::clicked, this, [this] { pickWaveColour(0); });
    connect(cmdwaverightcolor_, &QPushButton::clicked, this, [this] { pickWaveColour(1); });
    // Divisor changes reach the wave window at once; Command1_Click also sets the divisor before
    // each take.
    connect(hScrollDivisor_, &QScrollBar::valueChanged, wave_, &WaveWindow::setDivisor);
}

// Setting the pitch value to 20 from the default 0 emits valueChanged, so the recorder gets pitch
// 0, and the volume slider sends 0.3 in the same way. The WMA profiles are added in the recorder's
// order, so a profile's list index is the wmaProfile index that outputSettings passes back.
void Form100::Form_Load()
{
    fill(cbomp3bitrate_, kMp3Bitrates, "224 bps");
    fill(cbomp3channel_, kChannels, "Stereo");
    fill(cboChannel_, kChannels, "Stereo");
    fill(cbobitpersample_, kSampleSizes, "16 bit");
    fill(cbofreq_, kWaveRates, "44100");
    fill(cbomp3freq_, kMp3Rates, "44100");
    sliderPitch_->setRange(0, 40);
    sliderPitch_->setValue(20);
    sliderRecordVol_->setRange(0, 10);
    sliderRecordVol_->setValue(3);
    cbowma_->clear();
    for (const WmaProfile &profile : recorder_.wmaProfiles())
        cbowma_->addItem(profile.name);
    cboaudiodevice_->clear();
    cboaudiodevice_->addItems(recorder_.deviceNames());
    // With no devices the input list stays empty and both current indexes stay -1, and those are
    // the values a take then reads.
    if (cboaudiodevice_->count() > 0) {
        cboaudiodevice_->setCurrentIndex(0);
        cboaudiodevice_Click();
    }
}

void Form100::cboaudiodevice_Click()
{
    // The pins are those of the device at the current index, and the list is rebuilt from scratch
    // on each pick.
    cboinputpin_->clear();
    cboinputpin_->addItems(recorder_.inputNames(cboaudiodevice_->currentIndex()));
}

void Form100::optwma_Click()
{
    // WMA uses only its profile, so the Wave lists are greyed out and the profile list enabled;
    // optwave_Click does the reverse.
    for (QWidget *w : std::initializer_list<QWidget *>{cboChannel_, cbobitpersample_, cbofreq_})
        w->setEnabled(false);
    cbowma_->setEnabled(true);
}

void Form100::optwave_Click()
{
    for (QWidget *w : std::initializer_list<QWidget *>{cboChannel_, cbobitpersample_, cbofreq_})
        w->setEnabled(true);
    cbowma_->setEnabled(false);
}

void Form100::chkcapturespeaker_Click()
{
    // Capturing from the speaker disables the device and input choices, while their indexes are
    // still sent with the take.
    const bool fromDevice = !chkcapturespeaker_->isChecked();
    cboaudiodevice_->setEnabled(fromDevice);
    cboinputpin_->setEnabled(fromDevice);
}

void Form100::chkusepitch_Click()
{
    sliderPitch_->setEnabled(chkusepitch_->isChecked());
    cmdpitchdefault_->setEnabled(chkusepitch_->isChecked());
}

QString Form100::outputFileText() const { return txtfilename_->text(); }

// Steps run in this order: pick a folder (cancel emits abandoned), apply the hidden wave-window
// settings, collect the output format (a refusal also emits abandoned), fill in volume, pitch and
// device, and start the recorder. The offsets, the wave window's visibility and the button states
// change only after the recorder has started, so a failed start leaves the window idle.
void Form100::Command1_Click()
{
    const QString folder = dialogs_.pickFolder(QStringLiteral("Select Folder"), QString());
    if (folder.isEmpty()) {
        Q_EMIT abandoned();
        return;
    }
    dialogs_.message(QStringLiteral("You selected : ") + folder, title());

    RecordSettings settings;
    settings.fromSpeaker = chkcapturespeaker_->isChecked();
    const bool showWave = chkshowwaveform_->isChecked();
    wave_->setWindowTitle(text1_->text());
    wave_->setAccessibleName(text1_->text());
    wave_->setWindowFlag(Qt::Tool, chkshowpopup_->isChecked());
    // A box whose text is not a number reads as 0 through toInt.
    const QRect pixels(txtleft_->text().toInt(), txttop_->text().toInt(), txtwidth_->text().toInt(),
                       txtheight_->text().toInt());
    // The boxes hold pixels while place takes twips, so both corner and size are multiplied by
    // kTwipsPerPixel: left 418 and width 400 become 418 and 400 times that factor. Applying the
    // form's current scale then sizes the wave window like the rest of the layout.
    DesignSurface::place(wave_, QRect(pixels.topLeft() * DesignSurface::kTwipsPerPixel,
                                      pixels.size() * DesignSurface::kTwipsPerPixel));
    DesignSurface::apply(wave_, DesignSurface::currentScale(this));
    wave_->setDivisor(hScrollDivisor_->value());

    if (!outputSettings(folder, settings)) {
        Q_EMIT abandoned();
        return;
    }
    settings.volume = sliderRecordVol_->value() * 0.1;
    settings.usePitch = chkusepitch_->isChecked();
    // The pitch is written only when Use Pitch is ticked; otherwise settings keeps its default
    // pitch.
    if (settings.usePitch)
        settings.pitch = sliderPitch_->value() - 20;
    settings.device = cboaudiodevice_->currentIndex();
    settings.input = cboinputpin_->currentIndex();

    QString why;
    // On failure the recorder fills `why`, which failed() shows as the message details.
    if (!recorder_.start(settings, &why)) {
        failed(QStringLiteral("The recording could not start."), why);
        return;
    }
    wave_->setOffset(0, channelOffset(hScrollLeft_, chkleftdown_, txtleftoffset_));
    wave_->setOffset(1, channelOffset(hScrollRight_, chkrightdown_, txtrightoffset_));
    wave_->setVisible(showWave);
    wave_->raise();
    wave_->follow(showWave);
    setRecordingState(true);

    if (folder == QLatin1String("/"))
        dialogs_.message(QStringLiteral("You selected the Root folder which is not allowed"), title());
}

bool Form100::outputSettings(const QString &folder, RecordSettings &settings)
{
    const QDir dir(folder);
    if (optwave_->isChecked()) {
        settings.format = RecordFormat::Wave;
        settings.channels = cboChannel_->currentIndex() + 1;
        settings.bitsPerSample = cbobitpersample_->currentIndex() == 0 ? 8 : 16;
        settings.sampleRate = cbofreq_->currentText().toInt();
        settings.outputFile = dir.filePath(QStringLiteral("test.wav"));
        txtfilename_->setText(QDir::toNativeSeparators(settings.outputFile));
    } else if (optwma_->isChecked()) {
        settings.format = RecordFormat::Wma;
        settings.outputFile = dir.filePath(QStringLiteral("test.wma"));
        txtfilename_->setText(QDir::toNativeSeparators(settings.outputFile));
        settings.wmaProfile = cbowma_->currentIndex();
    } else {
        settings.format = RecordFormat::Mp3;
        settings.outputFile = dir.filePath(QStringLiteral("test.mp3"));
        txtfilename_->setText(QDir::toNativeSeparators(settings.outputFile));
        settings.channels = cbomp3channel_->currentIndex() + 1;
        const int bitrate = leadingNumber(cbomp3bitrate_->currentText());
        const int rate = cbomp3freq_->currentText().toInt();
        const QString refusal = Mp3Rules::refusal(rate, bitrate);
        if (!refusal.isEmpty()) {
            dialogs_.message(refusal, title());
            return false;
        }
        settings.bitrateKbps = bitrate;
        settings.sampleRate = rate;
    }
    return true;
}

int Form100::channelOffset(QScrollBar *scroll, QCheckBox *down, QLineEdit *text)
{
    // Down Direction gives the positive value and otherwise the negative: the left bar at 50
    // unticked gives -50, and the right bar at 50 ticked gives 50. The result is also written into
    // the hidden text box.
    const int offset = down->isChecked() ? scroll->value() : -scroll->value();
    text->setText(QString::number(offset));
    return offset;
}

// Resume is always disabled, since a take that has just started or stopped is not paused. While
// recording, the pitch slider and its default button stay enabled only when Use Pitch is ticked
// and the checkbox itself is locked; when idle both are enabled whatever the checkbox holds.
void Form100::setRecordingState(bool recording)
{
    command1_->setEnabled(!recording);
    command3_->setEnabled(recording);
    cmdpause_->setEnabled(recording);
    cmdresume_->setEnabled(false);
    chkusepitch_->setEnabled(!recording);
    const bool pitchOn = !recording || chkusepitch_->isChecked();
    sliderPitch_->setEnabled(pitchOn);
    cmdpitchdefault_->setEnabled(pitchOn);
    for (QWidget *w : std::initializer_list<QWidget *>{cmdwavebgcolor_, cmdwaveleftcolor_, cmdwaverightcolor_,
                                                        chkshowwaveform_, chkshowpopup_})
        w->setEnabled(!recording);
}

void Form100::Command3_Click()
{
    // The wave window stops following and is hidden after the recorder stops, and the buttons
    // return to idle.
    recorder_.stop();
    wave_->follow(false);
    wave_->hide();
    setRecordingState(false);
}

void Form100::cmdpause_Click()
{
    // Only one of Pause and Resume is enabled at a time, so each press enables the other.
    recorder_.pause();
    cmdpause_->setEnabled(false);
    cmdresume_->setEnabled(true);
}

void Form100::cmdresume_Click()
{
    recorder_.resume();
    cmdpause_->setEnabled(true);
    cmdresume_->setEnabled(false);
}

void Form100::Command2_Click()
{
    // showMinimized sets the minimised flag itself, so the flag alone proves nothing. The window
    // is hidden only if, after the grace time, it is still flagged minimised while visible with an
    // exposed native window, which means it is still on screen.
    showMinimized();
    // Without a window manager (a kiosk session, some tiling set-ups) nothing minimises the
    // window and it would stay over the decks: it is hidden instead once the manager had
    // its chance. "Recording Properties" shows it again either way.
    QTimer::singleShot(kMinimiseGraceMs, this, [this] {
        if (windowState().testFlag(Qt::WindowMinimized) && isVisible() && windowHandle() && windowHandle()->isExposed())
            hide();
    });
}

void Form100::pickWaveColour(int channel)
{
    // An invalid colour means the dialog was cancelled, and the channel keeps its colour.
    const QColor chosen = dialogs_.pickColor(wave_->colour(channel));
    if (chosen.isValid())
        wave_->setColour(channel, chosen);
}

// The form is reset to idle before the modal message is shown, so the window already reads as idle
// while the dialog is open; abandoned is emitted last, after the dialog has returned.
void Form100::failed(const QString &text, const QString &why)
{
    wave_->follow(false);
    wave_->hide();
    setRecordingState(false);
    dialogs_.detailedMessage(text, title(), why, Dialogs::Icon::Critical);
    Q_EMIT abandoned();
}

// Called by the recorder when a running take breaks off.
void Form100::recordingFailed(const QString &why)
{
    failed(QStringLiteral("The recording broke off and was not saved."), why);
}

void Form100::recordingRefused(const QString &why)
{
    // Called by the recorder when it turns down a take.
    failed(QStringLiteral("The recording could not start."), why);
}

void Form100::recordingFinished(const QString &, const QString &error)
{
    // An empty error means the file was saved, and nothing is shown; the file name is not used.
    if (!error.isEmpty())
        dialogs_.detailedMessage(QStringLiteral("The recording could not be saved."), title(), error,
                                 Dialogs::Icon::Critical);
}

void Form100::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The smaller of the two ratios keeps the whole design inside the window: at the design size
    // both ratios are 1, and a window twice as wide but just as high still gets 1.
    const double scale = std::min(double(width()) * DesignSurface::kTwipsPerPixel / kWidthTwips,
                                  double(height()) * DesignSurface::kTwipsPerPixel / kHeightTwips);
    DesignSurface::apply(this, scale);
}
