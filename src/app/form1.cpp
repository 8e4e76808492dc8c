#include "app/form1.h"

#include "app/controlstrip.h"
#include "app/dashboardpicture.h"
#include "app/decorativestrip.h"
#include "app/form1timers.h"
#include "controls/slider/slider.h"
#include "jukebox/addmusicpanel.h"
#include "jukebox/effectpads.h"
#include "jukebox/nowplaying.h"
#include "jukebox/nowplayingstrip.h"
#include "jukebox/playlistadder.h"
#include "jukebox/playlistbox.h"
#include "jukebox/playlistcommands.h"
#include "jukebox/playlistdroptarget.h"
#include "jukebox/playlistpanel.h"
#include "jukebox/spokenhelp.h"
#include "jukebox/transport.h"
#include "jukebox/transportpanel.h"
#include "platform/bitness.h"
#include "platform/designsurface.h"
#include "platform/mounteddrives.h"
#include "platform/namedwidgets.h"
#include "platform/programfolder.h"
#include "platform/timertable.h"
#include "timecircuits/timecircuits.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>

using DesignSurface::FontFamily;
using DesignSurface::Slant;
using DesignSurface::Weight;

namespace {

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
    {"Frame6", {1660, 6840, 4065, 3765}, true},  // album art
    {"Frame7", {1200, 2280, 12840, 7245}, false}, // music search
    {"Frame8", {8400, 9480, 4365, 1575}, true},  // audio CD
    {"Frame9", {-120, 0, 15480, 11565}, false},  // DJ mixer, over the whole dashboard
};

const char *const kStyle = R"(
Form1, #Picture1 { background: black; }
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
      timers_(std::make_unique<TimerTable>(*platform_.timerRunner))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString::fromLatin1(kStyle));

    buildPanels();
    jukebox_ = Jukebox{this,
                       playlistPanel_->playlist(),
                       NamedWidgets::find<QLabel>(this, QStringLiteral("SongTitle")),
                       platform_.media.get(),
                       platform_.windowsMediaPlayer1.get(),
                       platform_.dialogs.get(),
                       platform_.cdDevice.get(),
                       timers_.get()};
    playlistCommands_ = std::make_unique<PlaylistCommands>(jukebox_);
    transport_ = std::make_unique<Transport>(jukebox_, *platform_.clock, [this] { reconnectDevices(); });
    nowPlaying_ = std::make_unique<NowPlaying>(jukebox_, *transport_);
    playlistAdder_ = std::make_unique<PlaylistAdder>(jukebox_, *transport_);
    new PlaylistDropTarget(jukebox_.playlist, *playlistAdder_);
    spokenHelp_ = std::make_unique<SpokenHelp>(jukebox_);
    if (!platform_.drives)
        platform_.drives = std::make_unique<MountedDrives>();
    new AddMusicPanel(NamedWidgets::find(this, QStringLiteral("Frame5")), jukebox_, *platform_.drives);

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

    // The CD panel's texts; its control and device belong to the audio-CD feature.
    QWidget *cdPanel = NamedWidgets::find(this, QStringLiteral("Frame8"));
    auto *cdStatus = new QLabel(QStringLiteral("Load CD"), cdPanel);
    cdStatus->setObjectName(QStringLiteral("Label31"));
    DesignSurface::place(cdStatus, 120, 900, 2000, 495);
    DesignSurface::setFont(cdStatus, FontFamily::Display, 12, Weight::Bold, Slant::Italic);
    auto *cdTrack = new QLabel(cdPanel);
    cdTrack->setObjectName(QStringLiteral("Label32"));
    DesignSurface::place(cdTrack, 2200, 900, 2000, 495);
    DesignSurface::setFont(cdTrack, FontFamily::Display, 12, Weight::Bold, Slant::Italic);
    hiddenHolder(cdPanel, "Drive3", platform_.cdDrives->drives().value(0));

    auto *controlStrip = new ControlStrip(picture1_);
    DesignSurface::place(controlStrip, 6650, 9250, 7900, 2055);

    auto *menu = new QPushButton(QStringLiteral("MENU"), picture1_);
    menu->setObjectName(QStringLiteral("Command33"));
    menu->setFocusPolicy(Qt::NoFocus);
    DesignSurface::place(menu, 6750, 9360, 1455, 735);
    DesignSurface::setFont(menu, FontFamily::Display, 18, Weight::Bold, Slant::Italic);

    hiddenHolder(picture1_, "Label12");
    hiddenHolder(picture1_, "Text21");

    // The album-art frame lies under the keypad, the time-travel button and the lamps drawn
    // over its corner of the dashboard, so they stay usable while a picture shows.
    NamedWidgets::find(this, QStringLiteral("Frame6"))->lower();

    // The DJ panel covers everything when shown.
    QWidget *djPanel = NamedWidgets::find(this, QStringLiteral("Frame9"));
    djPanel->raise();
    new EffectPads(djPanel, platform_.windowsMediaPlayer1.get());
}

void Form1::connectButtons()
{
    const auto onClick = [this](const char *name, auto handler) {
        if (auto *b = NamedWidgets::find<QPushButton>(this, QString::fromLatin1(name)))
            connect(b, &QPushButton::clicked, this, handler);
    };
    onClick("Command33", [this] { showJukeboxPanels(); });
    onClick("Command32", [this] { hideJukeboxPanels(); });
    onClick("Command18", [this] { showMinimized(); });
    onClick("Command4", [this] { close(); });
    onClick("Command34", [this] { spokenHelp_->play(); });
    onClick("Command25", [this] { NamedWidgets::show(this, {"Frame5"}); });
    onClick("Command41", [this] { NamedWidgets::show(this, {"Frame7"}); });
    onClick("Command42", [this] { NamedWidgets::show(this, {"Frame9"});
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
    timers_->setHandler(QStringLiteral("Timer11"), [this] { nowPlaying_->followJukebox(); });
    timers_->setHandler(QStringLiteral("Timer21"), [this] { nowPlaying_->followSearchPlayer(); });
    timers_->setHandler(QStringLiteral("Timer16"), [this] { nowPlaying_->jukeboxMarquee(); });
    timers_->setHandler(QStringLiteral("Timer23"), [this] { nowPlaying_->searchMarquee(); });
    timers_->setHandler(QStringLiteral("Timer12"), [this] { transport_->shuffleStep(); });
    timers_->setHandler(QStringLiteral("Timer13"), [this] { transport_->continuousStep(); });
    timers_->setHandler(QStringLiteral("Timer20"), [this] { nowPlaying_->searchAddButton(); });
    timers_->setHandler(QStringLiteral("Timer60"), [this] {
        // In this order: the album-art scan, the CD status (their features add them here),
        // the keypad, the volume text.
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
    if (const std::optional<QString> drive = ::detectAudioCd(*platform_.cdDrives)) {
        NamedWidgets::find<QLabel>(this, QStringLiteral("Drive3"))->setText(*drive);
        NamedWidgets::find<QLabel>(this, QStringLiteral("Label31"))->setText(QStringLiteral("Music CD"));
    }
}

bool Form1::reconnectDevices()
{
    // 6.
    platform_.tray->add();
    // 7.
    detectAudioCd();
    platform_.cdDevice->open(NamedWidgets::find<QLabel>(this, QStringLiteral("Drive3"))->text());
    // 8.
    if (!platform_.mixer->open()) {
        platform_.dialogs->message(QStringLiteral("Mixer can not open."), QCoreApplication::applicationName());
        return false;
    }
    return true;
}

bool Form1::startUp()
{
    // 1. The deck audio engine starts here once the DJ decks exist.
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
    // 12. The album-art picture is set up by its feature.
    timeCircuits_->clearDestination();
    // 13.
    MediaPlayer *second = platform_.windowsMediaPlayer1.get();
    second->stop();
    second->setUrl(ProgramFolder::file(QStringLiteral("\\ardane.wav")));
    second->play();
    // 14.
    if (playlistCommands_->loadPlaylistFile(registryPath()))
        transport_->next();
    return true;
}

void Form1::shutDown()
{
    if (shutDownDone_)
        return;
    shutDownDone_ = true;
    // 1. The mini and recording windows close here once they exist.
    // 2.
    platform_.cdDevice->shutdown();
    // 3. The deck audio engine is released here once the DJ decks exist.
    // 4.
    playlistCommands_->savePlaylistFile(registryPath());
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
