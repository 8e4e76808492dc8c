#include "app/form1.h"

#include "app/controlstrip.h"
#include "app/dashboardpicture.h"
#include "app/decorativestrip.h"
#include "app/form1timers.h"
#include "cd/cdcontrol.h"
#include "cd/cdpanel.h"
#include "app/form2.h"
#include "controls/meter/meter.h"
#include "controls/slider/slider.h"
#include "dj/djdesk.h"
#include "dj/djpanel.h"
#include "jukebox/addmusicpanel.h"
#include "jukebox/albumart.h"
#include "jukebox/albumartframe.h"
#include "jukebox/effectpads.h"
#include "jukebox/nowplaying.h"
#include "jukebox/nowplayingstrip.h"
#include "jukebox/playlistadder.h"
#include "jukebox/playlistbox.h"
#include "jukebox/playlistcommands.h"
#include "jukebox/playlistkeeper.h"
#include "jukebox/playlistdroptarget.h"
#include "jukebox/playlistpanel.h"
#include "jukebox/spokenhelp.h"
#include "jukebox/threadedpicturedecoder.h"
#include "jukebox/transport.h"
#include "jukebox/transportpanel.h"
#include "platform/bitness.h"
#include "platform/designsurface.h"
#include "platform/gstdeckbackend.h"
#include "platform/gstrecorder.h"
#include "platform/mounteddrives.h"
#include "platform/processlauncher.h"
#include "platform/namedwidgets.h"
#include "platform/programfolder.h"
#include "platform/serialworker.h"
#include "platform/timertable.h"
#include "recording/recordcontrols.h"
#include "search/searchpanel.h"
#include "timecircuits/timecircuits.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

using DesignSurface::FontFamily;
using DesignSurface::Slant;
using DesignSurface::Weight;

namespace {

// How long a window manager may take to minimise the window before it is hidden instead.
constexpr int kMinimiseGraceMs = 300;

const QString kCaption = QStringLiteral("JUKEBOX MUSIC PLAYER -  VANTREL TIME MACHINE - "
                                        "(c) the Vantrel developers");

struct FrameSpec
{
    const char *name;
    QRect twips;
    bool visible;
};

// Panels that their own features fill; here they are placed frames.
const FrameSpec kFrames[] = {
    {"Frame5", {5520, 2280, 8415, 5055}, false}, // add music
};

// The dashboard's look, set on the dashboard so that dialogs parented to the window keep
// their own.
const char *const kStyle = R"(
#Picture1 { background: black; }
QFrame#Frame2, QFrame#Frame3, QFrame#Frame5, QFrame#Frame6, QFrame#Frame7, QFrame#Frame8, QFrame#Picture10,
QFrame#Picture8 {
    background: #0c0c0e; border: 1px solid #3a3a40; border-radius: 4px;
}
QFrame#Frame9 { background: #060608; }
QPushButton {
    color: #ffb000; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3a3a3e, stop:1 #1a1a1c);
    border: 1px solid #5a5a60; border-radius: 3px;
}
QPushButton:hover { color: #ffd060; border-color: #8a8a90; }
QPushButton:pressed { background: #101012; color: #ff8000; }
QListWidget { border: 1px solid #2a2a30; }
QListWidget::item:selected { background: #304030; color: #c0ffc0; }
QLabel { color: #80ff80; }
)";

QLabel *hiddenHolder(QWidget *parent, const char *name, const QString &text = {})
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->hide();
    return label;
}

} // namespace

Form1::Form1(Platform platform, QWidget *parent)
    : QWidget(parent), platform_(std::move(platform)),
      timers_(std::make_unique<TimerTable>(*platform_.timerRunner)), cdWorker_(std::make_unique<SerialWorker>())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("Form1 { background: black; }"));

    buildPanels();
    picture1_->setStyleSheet(QString::fromLatin1(kStyle));
    jukebox_ = Jukebox{this,
                       playlistPanel_->playlist(),
                       NamedWidgets::find<QLabel>(this, QStringLiteral("SongTitle")),
                       platform_.media.get(),
                       platform_.windowsMediaPlayer1.get(),
                       platform_.dialogs.get(),
                       platform_.cdDevice.get(),
                       timers_.get()};
    playlistCommands_ = std::make_unique<PlaylistCommands>(jukebox_);
    // An installed copy keeps its state elsewhere; its first start reads the program folder's.
    playlistKeeper_ = std::make_unique<PlaylistKeeper>(
        jukebox_, registryPath(), ProgramFolder::file(QStringLiteral("\\Registry.dat")));
    transport_ = std::make_unique<Transport>(jukebox_, *platform_.clock, [this] { reconnectDevices(); },
                                             [this] { return platform_.mixer->open(); });
    nowPlaying_ = std::make_unique<NowPlaying>(jukebox_, *transport_);
    playlistAdder_ = std::make_unique<PlaylistAdder>(jukebox_, *transport_);
    new PlaylistDropTarget(jukebox_.playlist, *playlistAdder_);
    spokenHelp_ = std::make_unique<SpokenHelp>(jukebox_);
    albumArt_ = std::make_unique<AlbumArt>(*platform_.media, *frame6_, std::make_unique<ThreadedPictureDecoder>());
    if (!platform_.drives)
        platform_.drives = std::make_unique<MountedDrives>();
    new AddMusicPanel(NamedWidgets::find(this, QStringLiteral("Frame5")), jukebox_, *platform_.drives);
    auto *search = new SearchPanel(picture1_, jukebox_, *platform_.drives, [this] { return reconnectDevices(); });
    DesignSurface::place(search, 1200, 2280, 12840, 7245);
    search->hide();
    // Under the control strip and the "MENU" button it overlaps, and under the DJ panel.
    search->stackUnder(NamedWidgets::find(this, QStringLiteral("Picture8")));

    addForm1Timers(*timers_);
    attachTimerHandlers();
    connectButtons();
    resize(DesignSurface::kWidthTwips / DesignSurface::kTwipsPerPixel,
           DesignSurface::kHeightTwips / DesignSurface::kTwipsPerPixel);
}

Form1::~Form1()
{
    // Timers first: no tick may reach a panel that is being torn down.
    timers_.reset();
    delete recordControls_; // its window talks to the recorder, which goes with platform_
}

QString Form1::registryPath() { return ProgramFolder::stateFolder() + QStringLiteral("/Registry.dat"); }

void Form1::buildPanels()
{
    picture1_ = new DashboardPicture(this);
    // Before the jukebox panels, which cover the time circuits while they are shown.
    timeCircuits_ = std::make_unique<TimeCircuits>(
        picture1_, CircuitsContext{this, timers_.get(), platform_.clock.get(), platform_.media.get(),
                                   platform_.wmp1.get(), platform_.dialogs.get()});

    playlistPanel_ = new PlaylistPanel(picture1_);
    DesignSurface::place(playlistPanel_, 1200, 240, 12855, 1860);
    playlistPanel_->hide();

    auto *transport = new TransportPanel(picture1_);
    DesignSurface::place(transport, 1200, 2280, 12855, 1980);
    transport->hide();

    auto *nowPlaying = new NowPlayingStrip(picture1_);
    DesignSurface::place(nowPlaying, 1200, 4560, 12855, 1430);
    nowPlaying->hide();

    auto *strip = new DecorativeStrip(picture1_);
    DesignSurface::place(strip, 1320, 6000, 12975, 495);
    strip->hide();

    for (const FrameSpec &item : kFrames) {
        auto *frame = new QFrame(picture1_);
        frame->setObjectName(QString::fromLatin1(item.name));
        DesignSurface::place(frame, item.twips);
        frame->setVisible(item.visible);
    }

    auto *controlStrip = new ControlStrip(picture1_);
    DesignSurface::place(controlStrip, 6650, 9250, 7900, 2055);

    // Over the control strip, whose buttons stand left and right of it.
    cdPanel_ = new CdPanel(picture1_, *platform_.cdDevice, *platform_.media, *timers_,
                           [this] { NamedWidgets::hide(this, {"lbltitle"}); });
    DesignSurface::place(cdPanel_, 8400, 9480, 4365, 1575);
    hiddenHolder(cdPanel_, "Drive3", platform_.cdDrives->drives().value(0));

    auto *menu = new QPushButton(QStringLiteral("MENU"), picture1_);
    menu->setObjectName(QStringLiteral("Command33"));
    menu->setFocusPolicy(Qt::NoFocus);
    DesignSurface::place(menu, 6750, 9360, 1455, 735);
    DesignSurface::setFont(menu, FontFamily::Display, 18, Weight::Bold, Slant::Italic);

    hiddenHolder(picture1_, "Label12");

    frame6_ = new AlbumArtFrame(picture1_);
    DesignSurface::place(frame6_, 1660, 6840, 4065, 3765);

    // The album-art frame lies under the keypad, the time-travel button and the lamps drawn
    // over its corner of the dashboard, so they stay usable while a picture shows.
    frame6_->lower();

    // The DJ panel covers everything when shown.
    if (!platform_.decks)
        platform_.decks = std::make_unique<GstDeckBackend>();
    if (!platform_.launcher)
        platform_.launcher = std::make_unique<ProcessLauncher>();
    djDesk_ = new DjDesk(picture1_, {platform_.decks.get(), platform_.dialogs.get(), platform_.launcher.get(),
                                     [this] { platform_.media->pause(); },
                                     [this] { return NamedWidgets::find<QLabel>(this, QStringLiteral("Label12"))->text(); }});
    DjPanel *djPanel = djDesk_->panel();
    DesignSurface::place(djPanel, -120, 0, 15480, 11565);
    djPanel->raise();
    new EffectPads(djPanel, platform_.windowsMediaPlayer1.get());
    connect(djDesk_, &DjDesk::hideRequested, this, &Form1::hideToMiniWindow);

    meter_ = new Meter(std::move(platform_.capture), djPanel);
    meter_->setObjectName(QStringLiteral("Meter"));
    meter_->loadSettings({{QStringLiteral("Style"), QStringLiteral("1")},
                          {QStringLiteral("NeedleColor"), QStringLiteral("128")}});
    DesignSurface::place(meter_, QRect(DjPanel::meterPlace().topLeft(), meter_->sizeTwips()));
    meter_->raise();
    connect(djDesk_, &DjDesk::opened, meter_, &Meter::StartVU);
    connect(djDesk_, &DjDesk::closed, meter_, &Meter::StopVU);

    if (!platform_.recorder)
        platform_.recorder = std::make_unique<GstRecorder>();
    recordControls_ = new RecordControls(djPanel, *platform_.recorder, *platform_.dialogs);
}

void Form1::stopVuMeter()
{
    meter_->StopVU();
}

void Form1::connectButtons()
{
    const auto onClick = [this](const char *name, auto handler) {
        if (auto *b = NamedWidgets::find<QPushButton>(this, QString::fromLatin1(name)))
            connect(b, &QPushButton::clicked, this, handler);
    };
    onClick("Command33", [this] { showJukeboxPanels(); });
    onClick("Command32", [this] { hideJukeboxPanels(); });
    onClick("Command18", [this] { hideToMiniWindow(); });
    onClick("Command4", [this] { close(); });
    onClick("Command34", [this] { spokenHelp_->play(); });
    onClick("Command25", [this] { NamedWidgets::show(this, {"Frame5"}); });
    onClick("Command41", [this] { NamedWidgets::show(this, {"Frame7"}); });
    onClick("Command42", [this] { djDesk_->open();
                                  NamedWidgets::hide(this, {"lbltitle"}); });
    onClick("Command26", [this] { playlistCommands_->load(); });
    onClick("Command27", [this] { playlistCommands_->save(); });
    onClick("Command28", [this] { playlistCommands_->clear(); });
    onClick("Command29", [this] { playlistCommands_->deleteItem(); });
    onClick("Command21", [this] { transport_->next(); });
    onClick("Command12", [this] { transport_->back(); });
    onClick("Command23", [this] { transport_->play(); });
    onClick("Command24", [this] { transport_->pause(); });
    onClick("Command22", [this] { transport_->stop(); });
    onClick("Command31", [this] { transport_->toggleContinuous(); });
    onClick("Command30", [this] { transport_->toggleShuffle(); });
    onClick("Command17", [this] { transport_->volumeUp(); });
    onClick("Command35", [this] { transport_->volumeDown(); });
    if (auto *timeSlider = NamedWidgets::find<Slider>(this, QStringLiteral("TimeSlider"))) {
        connect(timeSlider, &Slider::change, this, [this](qint32 value) { transport_->seek(value); });
        connect(timeSlider, &Slider::mouseMove, this, [this] { nowPlaying_->showWebAddress(); });
    }
    if (auto *balance = NamedWidgets::find<Slider>(this, QStringLiteral("Slider1")))
        connect(balance, &Slider::change, this, [this](qint32 value) { transport_->setBalance(value); });

    PlaylistBox *list = jukebox_.playlist;
    connect(list, &QListWidget::itemClicked, this,
            [this, list](QListWidgetItem *item) { playlistCommands_->click(list->row(item)); });
    connect(list, &QListWidget::itemDoubleClicked, this,
            [this, list](QListWidgetItem *item) { transport_->playEntry(list->row(item)); });
}

void Form1::attachTimerHandlers()
{
    timers_->setHandler(QStringLiteral("Timer10"),
                        [this] { NamedWidgets::hide(this, {"Picture2", "Picture3", "Picture4"}); });
    timers_->setHandler(QStringLiteral("Timer14"), [this] { refreshStatus(); });
    timeCircuits_->attachTimers(*timers_);
    albumArt_->attachTimers(*timers_);
    timers_->setHandler(QStringLiteral("Timer11"), [this] { nowPlaying_->followJukebox(); });
    timers_->setHandler(QStringLiteral("Timer21"), [this] { nowPlaying_->followSearchPlayer(); });
    timers_->setHandler(QStringLiteral("Timer16"), [this] { nowPlaying_->jukeboxMarquee(); });
    timers_->setHandler(QStringLiteral("Timer23"), [this] { nowPlaying_->searchMarquee(); });
    timers_->setHandler(QStringLiteral("Timer12"), [this] { transport_->shuffleStep(); });
    timers_->setHandler(QStringLiteral("Timer13"), [this] { transport_->continuousStep(); });
    timers_->setHandler(QStringLiteral("Timer20"), [this] { nowPlaying_->searchAddButton(); });
    djDesk_->attachTimers(*timers_);
    recordControls_->attachTimers(*timers_);
    timers_->setHandler(QStringLiteral("Timer60"), [this] {
        // In this order: the album-art scan, the CD status, the keypad, the volume text.
        albumArt_->scan();
        cdPanel_->control().refreshCdStatus();
        timeCircuits_->showKeypad();
        nowPlaying_->showVolume();
    });
}

void Form1::refreshStatus()
{
    jukebox_.songTitle->setText(platform_.media->url());
    NamedWidgets::find<QLabel>(this, QStringLiteral("Label12"))->setText(bitnessText());
}


void Form1::showJukeboxPanels()
{
    NamedWidgets::show(this, {"Command35", "Command17", "Frame6", "Frame2", "Frame3", "Frame8", "Picture10",
                              "Picture14", "Playlist"});
    platform_.media->setEnabled(true);
    NamedWidgets::hide(this, {"MorphDisplay10"});
}

void Form1::hideJukeboxPanels() { NamedWidgets::hide(this, {"Frame3", "Frame2", "Frame8", "Picture10"}); }

void Form1::installDisplayFont()
{
    const int id = QFontDatabase::addApplicationFont(ProgramFolder::file(QStringLiteral("\\digital-7 (italic).ttf")));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        return; // captions keep the fallback font
    DesignSurface::setDisplayFamily(families.first());
    DesignSurface::apply(picture1_, DesignSurface::currentScale(picture1_));
}

void Form1::detectAudioCd()
{
    if (cdScanRunning_)
        return; // the scan under way answers this request too
    cdScanRunning_ = true;
    const CdDrives *drives = platform_.cdDrives.get();
    cdWorker_->post([this, drives] {
        const std::optional<QString> drive = ::detectAudioCd(*drives);
        QMetaObject::invokeMethod(this, [this, drive] { showAudioCd(drive); }, Qt::QueuedConnection);
    });
}

void Form1::showAudioCd(const std::optional<QString> &drive)
{
    cdScanRunning_ = false;
    if (drive) {
        NamedWidgets::find<QLabel>(this, QStringLiteral("Drive3"))->setText(*drive);
        cdPanel_->control().musicCdFound();
    }
    cdPanel_->control().openCdDevice(NamedWidgets::find<QLabel>(this, QStringLiteral("Drive3"))->text());
}

bool Form1::reconnectDevices()
{
    // 6.
    platform_.tray->add();
    // 7. The CD device opens when the scan ends.
    detectAudioCd();
    // 8.
    if (!platform_.mixer->open()) {
        platform_.dialogs->message(QStringLiteral("Mixer can not open."), QCoreApplication::applicationName());
        return false;
    }
    return true;
}

bool Form1::startUp()
{
    // 1.
    if (const std::optional<DeckEngine::StartMessage> failure = djDesk_->engine().start()) {
        platform_.dialogs->detailedMessage(failure->text, failure->title, failure->informative, Dialogs::Icon::Critical);
        return false;
    }
    // 2. Maximised: the caller shows the window full screen when this returns.
    // 3.
    platform_.media->setVolume(100);
    // 4.
    installDisplayFont();
    // 5.
    timeCircuits_->resetSpeedCounter();
    platform_.media->setEnabled(true);
    // 6. to 8.
    if (!reconnectDevices())
        return true;
    // 9.
    NamedWidgets::show(this, {"Frame2", "Frame3", "Command35", "Command17", "Picture10", "Picture14", "Playlist"});
    // 10.
    NamedWidgets::show(this, {"MorphDisplay1", "MorphDisplay2", "MorphDisplay3", "MorphDisplay4", "MorphDisplay5",
                              "MorphDisplay6", "MorphDisplay7", "MorphDisplay8", "MorphDisplay9", "MorphDisplay11",
                              "MorphDisplay12", "MorphDisplay13"});
    NamedWidgets::hide(this, {"MorphDisplay10"});
    // 11.
    for (const char *name : kStartUpTimers)
        timers_->setEnabled(QString::fromLatin1(name), true);
    // 12.
    frame6_->fitPicture();
    timeCircuits_->clearDestination();
    // 13.
    MediaPlayer *second = platform_.windowsMediaPlayer1.get();
    second->stop();
    second->setUrl(ProgramFolder::file(QStringLiteral("\\ardane.wav")));
    second->play();
    // 14.
    if (playlistKeeper_->load())
        transport_->next();
    return true;
}

void Form1::shutDown()
{
    if (shutDownDone_)
        return;
    shutDownDone_ = true;
    // 1.
    if (form2_)
        form2_->close();
    recordControls_->closeWindow();
    // 2.
    cdPanel_->control().shutdown();
    // 3.
    djDesk_->engine().release();
    // 4. Never over a file that the start-up did not read whole.
    playlistKeeper_->save();
}

void Form1::hideToMiniWindow()
{
    if (!form2_) {
        form2_ = std::make_unique<Form2>(
            Form2::Feed{[this] { return albumArt_->pictureCount(); },
                        [this] { return albumArt_->picture(); },
                        [this] { return nowPlaying_->shownElapsed(); },
                        [this] { return nowPlaying_->shownTotal(); },
                        [this] { return nowPlaying_->shownVolume(); },
                        [this] { return jukebox_.songTitle->text(); },
                        [this] { return djDesk_->panel()->isVisibleTo(this); }},
            *platform_.timerRunner);
        connect(form2_.get(), &Form2::restoreRequested, this, &Form1::restoreFromMiniWindow);
    }
    hiddenForMiniWindow_ = true;
    showMinimized();
    form2_->open(screen()->geometry());
    // Without a window manager nothing minimises the window: it stays in sight over the
    // mini window, so it is hidden instead once the manager had its chance.
    QTimer::singleShot(kMinimiseGraceMs, this, [this] {
        if (hiddenForMiniWindow_ && isVisible() && windowHandle() && windowHandle()->isExposed())
            hide();
    });
}

void Form1::restoreFromMiniWindow()
{
    hiddenForMiniWindow_ = false;
    Qt::WindowStates state = windowState() & ~Qt::WindowMinimized;
    if (!state.testFlag(Qt::WindowFullScreen))
        state |= Qt::WindowMaximized;
    setWindowState(state);
    show();
    raise();
    activateWindow();
}

void Form1::closeEvent(QCloseEvent *event)
{
    shutDown();
    event->accept();
}

void Form1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const double scale = DesignSurface::fitScale(size());
    const QSize surface(int(DesignSurface::kWidthTwips * scale / DesignSurface::kTwipsPerPixel),
                        int(DesignSurface::kHeightTwips * scale / DesignSurface::kTwipsPerPixel));
    picture1_->setGeometry(QRect(QPoint((width() - surface.width()) / 2, (height() - surface.height()) / 2), surface));
    DesignSurface::apply(picture1_, scale);
}
