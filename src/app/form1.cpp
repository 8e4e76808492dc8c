/*
 * Builds and runs the dashboard window. The constructor fills in platform defaults, creates the
 * timer table and its handles, and places every panel on the dashboard picture. It then creates
 * the objects that share the Jukebox bundle (screen, transport, now-playing, playlist commands,
 * album art) and wires the buttons and timer handlers to them. Panels hidden at start (DJ desk,
 * recording, add-music and search) are built lazily by finishBuilding(), which the accessors and
 * several handlers run first. startUp() starts the deck engine, the devices, displays and start-up
 * timers; shutDown() runs once on close. Resizing scales the design surface centred in the window,
 * and Tab skips covered widgets.
 */
#include "app/form1.h"

#include "app/coveredpanels.h"

#include "app/controlstrip.h"
#include "app/dashboardpicture.h"
#include "app/decorativestrip.h"
#include "model/form1model.h"
#include "app/form1timers.h"
#include "app/form2.h"
#include "app/jukeboxscreen.h"
#include "app/panelbody.h"
#include "cd/cdcontrol.h"
#include "cd/cdpanel.h"
#include "controls/morphdisplay/morphdisplay.h"
#include "controls/slider/slider.h"
#include "dj/djdesk.h"
#include "dj/djpanel.h"
#include "dj/meterinput.h"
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
#include "jukebox/readoutlabel.h"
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
#include "platform/programfolder.h"
#include "platform/serialworker.h"
#include "platform/timertable.h"
#include "recording/recordcontrols.h"
#include "recording/recordingsession.h"
#include "search/searchpanel.h"
#include "timecircuits/timecircuits.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

using DesignSurface::FontFamily;
using DesignSurface::Slant;
using DesignSurface::Weight;

namespace {


// The window title set in the constructor.
const QString kCaption = QStringLiteral("JUKEBOX MUSIC PLAYER -  VANTREL TIME MACHINE - "
                                        "(c) the Vantrel developers");

// The panels' inside colour and corner radius, shared by the style and their bodies.
const char *const kPanelFill = "#0c0c0e";
// Used both as the style's %3 and by each PanelBody, so the styled frames and the painted bodies
// round their corners alike.
constexpr int kPanelRadiusPx = 4;

// The dashboard's look, set on the dashboard so that dialogs parented to the window keep
// their own.
const char *const kStyle = R"(
#Picture1 { background: black; }
QFrame#Frame2, QFrame#Frame3, QFrame#Frame5, QFrame#Frame6, QFrame#Frame7, QFrame#Frame8, QFrame#Picture10,
QFrame#Picture8 {
    background: %2; border: 1px solid #3a3a40; border-radius: %3px;
}
QFrame#Frame9 { background: #060608; }
QPushButton {
    color: #ffb000; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3a3a3e, stop:1 #1a1a1c);
    border: 1px solid #5a5a60; border-radius: 3px;
}
QPushButton:hover { color: #ffd060; border-color: #8a8a90; }
QPushButton:pressed { background: #101012; color: #ff8000; }
QListWidget, PlaylistBox { border: 1px solid #2a2a30; }
QListWidget::item:selected, PlaylistBox::item:selected { background: #304030; color: #c0ffc0; }
QLabel { color: %1; }
)";

// A bare frame named Frame5 so the style's panel look reaches it; finishBuilding() later fills it
// with the AddMusicPanel.
QFrame *addMusicFrame(QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("Frame5"));
    return frame;
}

// NoFocus keeps the button out of the Tab order and stops a click from taking focus from the
// playlist.
QPushButton *menuButton(QWidget *parent)
{
    auto *menu = new QPushButton(QStringLiteral("MENU"), parent);
    menu->setObjectName(QStringLiteral("Command33"));
    menu->setFocusPolicy(Qt::NoFocus);
    DesignSurface::setFont(menu, FontFamily::Display, 18, Weight::Bold, Slant::Italic);
    return menu;
}

} // namespace

// Member order matters: timers_ is built from the platform's timer runner before any panel asks
// for a handle, and cdWorker_ is built last.
Form1::Form1(Platform platform, QWidget *parent)
    : QWidget(parent), platform_(std::move(platform)),
      timers_(std::make_unique<TimerTable>(*platform_.timerRunner)), model_(new Form1Model(this)),
      cdWorker_(std::make_unique<SerialWorker>())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("Form1 { background: black; }"));

    // The start-up ends by playing the playlist's first entry: open it while the window is built.
    platform_.jukeboxPlayer->prepare(PlaylistKeeper::firstEntry(registryPath(), installedRegistryPath()));
    // This must come before buildPanels(), because the time circuits and the CD panel read
    // timerIds_ while they are built.
    timerIds_ = addForm1Timers(*timers_); // the panels take their timers' handles
    // The platform may supply its own deck backend; otherwise GStreamer is used.
    if (!platform_.decks)
        platform_.decks = std::make_unique<GstDeckBackend>();
    // Every widget used below (playlistPanel_, nowPlayingStrip_, frame6_ and the rest) exists only
    // after this call.
    buildPanels();
    // %1 colours the labels with the read-out green, %2 fills the panel frames, and %3 rounds
    // their corners.
    picture1_->setStyleSheet(QString::fromLatin1(kStyle).arg(QLatin1String(DesignSurface::kReadoutGreen),
                                                             QLatin1String(kPanelFill), QString::number(kPanelRadiusPx)));
    // The panels whose read-outs change while what lies beneath them stays as it is.
    for (QWidget *panel : std::initializer_list<QWidget *>{playlistPanel_, transportPanel_, nowPlayingStrip_})
        new PanelBody(panel, QColor(QLatin1String(kPanelFill)), kPanelRadiusPx);
    // The read-outs that change while playing lie on those panels' flat inside.
    for (QLabel *readout : {playlistPanel_->title(), nowPlayingStrip_->elapsed(), nowPlayingStrip_->total(),
                            nowPlayingStrip_->volume()})
        if (auto *label = qobject_cast<ReadoutLabel *>(readout))
            label->setBackdrop(QColor(QLatin1String(kPanelFill)));
    using enum Form1Timer;
    // The handles Timer11, 12, 13, 16, 21 and 23 passed here are the ones attachTimerHandlers()
    // later points at NowPlaying and Transport.
    jukebox_ = Jukebox{playlistPanel_->playlist(),
                       model_,
                       platform_.jukeboxPlayer.get(),
                       platform_.effectsPlayer.get(),
                       platform_.dialogs.get(),
                       platform_.cdDevice.get(),
                       timers_.get(),
                       {timerIds_[Timer11], timerIds_[Timer12], timerIds_[Timer13], timerIds_[Timer16],
                        timerIds_[Timer21], timerIds_[Timer23]}};
    // The screen gets every panel whose pieces setJukeboxShown() toggles; the speed display comes
    // from the time circuits.
    screen_ = std::make_unique<JukeboxScreen>(JukeboxScreen::Panels{
        playlistPanel_, transportPanel_, nowPlayingStrip_, decorativeStrip_, controlStrip_, frame6_, cdPanel_,
        timeCircuits_->speedDisplay()});
    connect(frame6_, &AlbumArtFrame::countShown, model_, &Form1Model::setAlbumArtCount);
    playlistCommands_ = std::make_unique<PlaylistCommands>(jukebox_);
    // An installed copy keeps its state elsewhere; its first start reads the program folder's.
    playlistKeeper_ = std::make_unique<PlaylistKeeper>(jukebox_, registryPath(), installedRegistryPath());
    // Transport gets reconnectDevices() as the tray, CD and mixer repeat, plus a way to try the
    // mixer on its own.
    transport_ = std::make_unique<Transport>(jukebox_, *screen_, *platform_.clock, [this] { reconnectDevices(); },
                                             [this] { return platform_.mixer->open(); });
    nowPlaying_ = std::make_unique<NowPlaying>(jukebox_, *screen_, *transport_);
    playlistAdder_ = std::make_unique<PlaylistAdder>(jukebox_, *transport_);
    new PlaylistDropTarget(jukebox_.playlist, *playlistAdder_);
    spokenHelp_ = std::make_unique<SpokenHelp>(jukebox_);
    albumArt_ = std::make_unique<AlbumArt>(*platform_.jukeboxPlayer, *frame6_, std::make_unique<ThreadedPictureDecoder>(),
                                           platform_.folderReads);
    // Add-music and search panels read drives from this; it is filled before finishBuilding() can
    // run.
    if (!platform_.drives)
        platform_.drives = std::make_unique<MountedDrives>();

    // Handlers call nowPlaying_, transport_, albumArt_ and cdPanel_, so they are attached only
    // after all of them exist.
    attachTimerHandlers();
    connectButtons();
    // The starting size is the design surface in pixels; resizeEvent() then rescales it to
    // whatever size the window gets.
    resize(DesignSurface::kWidthTwips / DesignSurface::kTwipsPerPixel,
           DesignSurface::kHeightTwips / DesignSurface::kTwipsPerPixel);
}

// Members not reset here go in reverse declaration order, so cdWorker_ ends first and platform_
// last.
Form1::~Form1()
{
    // Timers first: no tick may reach a panel that is being torn down.
    timers_.reset();
    delete recordControls_; // its window talks to the recorder, which goes with platform_
    // Reset only after the record controls, which hold a reference to it, are gone.
    recordingSession_.reset();
}

// The writable copy of the playlist, kept in the state folder.
QString Form1::registryPath() { return ProgramFolder::stateFolder() + QStringLiteral("/Registry.dat"); }

QString Form1::installedRegistryPath() { return ProgramFolder::file(QStringLiteral("\\Registry.dat")); }

// picture1_ is created first because it parents every panel; CoveredPanels lives on it so it can
// track covers among those siblings.
void Form1::buildPanels()
{
    picture1_ = new DashboardPicture(this);
    covered_ = new CoveredPanels(picture1_);
    // Before the jukebox panels, which cover the time circuits while they are shown.
    timeCircuits_ = std::make_unique<TimeCircuits>(
        picture1_, CircuitsContext{timers_.get(),
                                   {timerIds_[Form1Timer::Timer1], timerIds_[Form1Timer::Timer2],
                                    timerIds_[Form1Timer::Timer3], timerIds_[Form1Timer::Timer4],
                                    timerIds_[Form1Timer::Timer5], timerIds_[Form1Timer::Timer6],
                                    timerIds_[Form1Timer::Timer8], timerIds_[Form1Timer::Timer9],
                                    timerIds_[Form1Timer::Timer10]},
                                   platform_.clock.get(), platform_.jukeboxPlayer.get(), platform_.circuitsPlayer.get(),
                                   platform_.dialogs.get(),
                                   [this] {
                                       using enum TransportPiece;
                                       // The first callback hides these transport pieces and the
                                       // add-music frame; the second hides only the album-art
                                       // frame.
                                       setJukeboxShown({Command35, Command17, Picture10, Frame2, Frame3, Picture14},
                                                       false);
                                       addMusicFrame_->hide();
                                   },
                                   [this] { frame6_->hide(); }});

    // One entry per panel: the widget, its rectangle in design twips, and whether it shows at
    // start.
    struct Placed
    {
        QWidget *panel;
        QRect twips;
        bool visible;
    };
    // In the order they stack, lowest first.
    const Placed panels[] = {
        {playlistPanel_ = new PlaylistPanel(picture1_), {1200, 240, 12855, 1860}, false},
        {transportPanel_ = new TransportPanel(picture1_), {1200, 2280, 12855, 1980}, false},
        {nowPlayingStrip_ = new NowPlayingStrip(picture1_), {1200, 4560, 12855, 1430}, false},
        {decorativeStrip_ = new DecorativeStrip(picture1_), {1320, 6000, 12975, 495}, false},
        {addMusicFrame_ = addMusicFrame(picture1_), {5520, 2280, 8415, 5055}, false},
        {controlStrip_ = new ControlStrip(picture1_), {6650, 9250, 7900, 2055}, true},
        // Over the control strip, whose buttons stand left and right of it.
        {cdPanel_ = new CdPanel(picture1_, *platform_.cdDevice, *platform_.jukeboxPlayer, *timers_,
                                [this] { playlistPanel_->title()->hide(); }),
         {8400, 9480, 4365, 1575}, true},
        {menuButton_ = menuButton(picture1_), {6750, 9360, 1455, 735}, true},
        {frame6_ = new AlbumArtFrame(picture1_), {1660, 6840, 4065, 3765}, true},
    };
    // The array order is the creation order, and later-created siblings draw above earlier ones;
    // that is what "lowest first" relies on.
    for (const Placed &p : panels) {
        DesignSurface::place(p.panel, p.twips);
        if (!p.visible)
            p.panel->hide();
        CoveredPanels::markContainer(p.panel);
    }
    // Registered as a cover, so focusNextPrevChild() can ask covered_->isCovered() about the
    // widgets beneath it.
    covered_->addCover(addMusicFrame_);
    // value(0) gives a default-constructed entry rather than failing when no drive is listed.
    model_->setCdDrive(platform_.cdDrives->drives().value(0));

    // The album-art frame lies under the keypad, the time-travel button and the lamps drawn
    // over its corner of the dashboard, so they stay usable while a picture shows.
    frame6_->lower();
}

// djDesk_ is set at the start of buildDjPanel(), so a second call returns at once and nothing is
// built twice.
void Form1::finishBuilding()
{
    if (djDesk_)
        return;
    // All of it hidden until a button asks for it.
    buildDjPanel();
    // The add-music panel fills the Frame5 frame made in buildPanels().
    new AddMusicPanel(addMusicFrame_, jukebox_, *platform_.drives);
    // The callback passes reconnectDevices()'s result back to the search panel, so it can tell
    // whether the mixer opened.
    searchPanel_ = new SearchPanel(picture1_, jukebox_, *screen_, *platform_.drives,
                                   [this] { return reconnectDevices(); });
    DesignSurface::place(searchPanel_, 1200, 2280, 12840, 7245);
    searchPanel_->hide();
    // Under the control strip and the "MENU" button it overlaps, and under the DJ panel.
    searchPanel_->stackUnder(controlStrip_);
    // While the search panel shows, Tab skips what lies beneath it.
    covered_->addCover(searchPanel_);
    screen_->setSearchPanel(searchPanel_);
}

// platform_.capture is moved into the desk, so this may run only once; finishBuilding()'s guard
// ensures that.
void Form1::buildDjPanel()
{
    // The DJ panel covers everything when shown.
    if (!platform_.launcher)
        platform_.launcher = std::make_unique<ProcessLauncher>();
    djDesk_ = new DjDesk(picture1_, {platform_.decks.get(), platform_.dialogs.get(), platform_.launcher.get(),
                                     [this] { platform_.jukeboxPlayer->pause(); },
                                     [this] { return model_->bitnessText(); }},
                         std::move(platform_.capture));
    DjPanel *djPanel = djDesk_->panel();
    // The rectangle starts left of the dashboard's origin and spans the whole design, so the panel
    // covers every other panel.
    DesignSurface::place(djPanel, -120, 0, 15480, 11565);
    // Raised above every sibling, including the search panel made after it.
    djPanel->raise();
    covered_->addCover(djPanel);
    new EffectPads(djPanel, platform_.effectsPlayer.get());
    // The desk's hide request takes the same path as the "HIDE" button.
    connect(djDesk_, &DjDesk::hideRequested, this, &Form1::hideToMiniWindow);

    if (!platform_.recorder)
        platform_.recorder = std::make_unique<GstRecorder>();
    // The session needs the recorder, which is created on first use just above.
    recordingSession_ = std::make_unique<RecordingSession>(*platform_.recorder, *platform_.dialogs);
    recordControls_ = new RecordControls(djPanel, *recordingSession_, *platform_.recorder, *platform_.timerRunner);

    using enum Form1Timer;
    // The DJ and recording timers get their handlers only now, so they have none until the first
    // finishBuilding().
    djDesk_->attachTimers(*timers_, timerIds_[TimeDJ], timerIds_[Timer150], timerIds_[Timer200]);
    recordingSession_->attachTimers(*timers_, timerIds_[Timer24], timerIds_[Timer25]);
}

// Each of these three accessors builds the hidden panels first, so the reference is never null.
DjDesk &Form1::djDesk()
{
    finishBuilding();
    return *djDesk_;
}

RecordControls &Form1::recordControls()
{
    finishBuilding();
    return *recordControls_;
}

RecordingSession &Form1::recordingSession()
{
    finishBuilding();
    return *recordingSession_;
}

// Going through djDesk() builds the DJ desk if it does not exist yet.
Meter &Form1::meter()
{
    return djDesk().meter();
}

void Form1::stopVuMeter()
{
    djDesk().meterInput().StopVU();
}

void Form1::connectButtons()
{
    // Using this as the context object drops every connection once Form1 is destroyed.
    const auto onClick = [this](QPushButton *b, auto handler) { connect(b, &QPushButton::clicked, this, handler); };
    using TB = TransportPanel::Button;
    using CB = ControlStrip::Button;
    const auto transport = [this](TB b) { return transportPanel_->button(b); };
    onClick(menuButton_, [this] { showJukeboxPanels(); });
    onClick(transport(TB::Command32), [this] { hideJukeboxPanels(); });
    onClick(transport(TB::Command18), [this] { hideToMiniWindow(); });
    onClick(controlStrip_->button(CB::Command4), [this] { close(); });
    onClick(controlStrip_->button(CB::Command34), [this] { spokenHelp_->play(); });
    onClick(transport(TB::Command25), [this] { addMusicFrame_->show(); });
    // The search panel exists only after finishBuilding(), so it is built before it is shown.
    onClick(transport(TB::Command41), [this] {
        finishBuilding();
        searchPanel_->show();
    });
    // djDesk() builds the desk on first use; the playlist title is hidden while the DJ panel
    // covers the dashboard.
    onClick(controlStrip_->button(CB::Command42), [this] {
        djDesk().open();
        playlistPanel_->title()->hide();
    });
    onClick(transport(TB::Command26), [this] { playlistCommands_->load(); });
    onClick(transport(TB::Command27), [this] { playlistCommands_->save(); });
    onClick(transport(TB::Command28), [this] { playlistCommands_->clear(); });
    onClick(transport(TB::Command29), [this] { playlistCommands_->deleteItem(); });
    onClick(transport(TB::Command21), [this] { transport_->next(); });
    onClick(transport(TB::Command12), [this] { transport_->back(); });
    onClick(transport(TB::Command23), [this] { transport_->play(); });
    onClick(transport(TB::Command24), [this] { transport_->pause(); });
    onClick(transport(TB::Command22), [this] { transport_->stop(); });
    onClick(transport(TB::Command31), [this] { transport_->toggleContinuous(); });
    onClick(transport(TB::Command30), [this] { transport_->toggleShuffle(); });
    onClick(controlStrip_->button(CB::Command17), [this] { transport_->volumeUp(); });
    onClick(controlStrip_->button(CB::Command35), [this] { transport_->volumeDown(); });
    Slider *timeSlider = nowPlayingStrip_->timeSlider();
    // The slider's value is passed straight to Transport as the seek position.
    connect(timeSlider, &Slider::change, this, [this](qint32 value) { transport_->seek(value); });
    connect(timeSlider, &Slider::mouseMove, this, [this] { nowPlaying_->showWebAddress(); });
    connect(nowPlayingStrip_->balanceSlider(), &Slider::change, this,
            [this](qint32 value) { transport_->setBalance(value); });

    PlaylistBox *list = jukebox_.playlist;
    // A single click selects through PlaylistCommands; a double click plays that row.
    connect(list, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &entry) { playlistCommands_->click(entry.row()); });
    connect(list, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &entry) { transport_->playEntry(entry.row()); });
}

void Form1::attachTimerHandlers()
{
    using enum Form1Timer;
    // Each handler replaces whatever handler the table held for that handle.
    const auto on = [this](Form1Timer timer, TimerTable::Handler handler) {
        timers_->setHandler(timerIds_[timer], std::move(handler));
    };
    // Snapshots the title and bitness before refreshing, so an unchanged pair can be detected
    // afterwards.
    on(Timer14, [this] {
        const QString title = model_->jukeboxFile(), bitness = model_->bitnessText();
        refreshStatus();
        if (model_->jukeboxFile() == title && model_->bitnessText() == bitness)
            timers_->rest(timerIds_[Timer14], 0); // changed nothing: the resting timers rest on
    });
    // The time circuits attach their own handles, given to them in buildPanels().
    timeCircuits_->attachTimers(*timers_);
    albumArt_->attachTimers(*timers_, timerIds_[Timer17], timerIds_[Timer18]);
    on(Timer11, [this] { nowPlaying_->followJukebox(); });
    on(Timer21, [this] { nowPlaying_->followSearchPlayer(); });
    on(Timer16, [this] { nowPlaying_->jukeboxMarquee(); });
    on(Timer23, [this] { nowPlaying_->searchMarquee(); });
    on(Timer12, [this] { transport_->shuffleStep(); });
    on(Timer13, [this] { transport_->continuousStep(); });
    // The timer rests once searchAddButton() returns false.
    on(Timer20, [this] {
        if (!nowPlaying_->searchAddButton())
            timers_->rest(timerIds_[Timer20]);
    });
    nowPlayingStrip_->timeSlider()->attachHoverTimer(*timers_, timerIds_[TimeSliderOver]);
    nowPlayingStrip_->balanceSlider()->attachHoverTimer(*timers_, timerIds_[Slider1Over]);
    // One-shot: it disables itself first. It hides the window only if the dashboard is still
    // folded for the mini window and is still exposed, meaning no window manager minimised it.
    on(MinimiseGrace, [this] {
        timers_->setEnabled(timerIds_[MinimiseGrace], false);
        if (hiddenForMiniWindow_ && isVisible() && windowHandle() && windowHandle()->isExposed())
            hide();
    });
    on(Timer60, [this] {
        // In this order: the album-art scan, the CD status, the keypad, the volume text.
        bool changed = albumArt_->scan();
        // Using |= rather than || makes every step run on every tick, whatever an earlier step
        // returned.
        changed |= cdPanel_->control().refreshCdStatus();
        timeCircuits_->showKeypad();
        changed |= nowPlaying_->showVolume();
        // Only a tick that changed nothing rests the timer.
        if (!changed)
            timers_->rest(timerIds_[Timer60], 0);
    });
}

// Timer14 compares these two model values before and after this call.
void Form1::refreshStatus()
{
    model_->setJukeboxFile(platform_.jukeboxPlayer->url());
    model_->setBitnessText(bitnessText());
}

void Form1::setJukeboxShown(std::initializer_list<TransportPiece> pieces, bool shown)
{
    for (TransportPiece piece : pieces)
        screen_->setShown(piece, shown);
}

void Form1::showJukeboxPanels()
{
    using enum TransportPiece;
    // cdPanel_ is not a TransportPiece, so it is shown directly between the two groups;
    // MorphDisplay10 is hidden once the panels are back.
    setJukeboxShown({Command35, Command17, Frame6, Frame2, Frame3}, true);
    cdPanel_->show();
    setJukeboxShown({Picture10, Picture14, Playlist}, true);
    platform_.jukeboxPlayer->setEnabled(true);
    screen_->setShown(MorphDisplay10, false);
}

// Only the frames, the CD panel and Picture10 are hidden; the playlist and the volume buttons keep
// their state.
void Form1::hideJukeboxPanels()
{
    using enum TransportPiece;
    setJukeboxShown({Frame3, Frame2}, false);
    cdPanel_->hide();
    screen_->setShown(Picture10, false);
}

void Form1::installDisplayFont()
{
    // On failure addApplicationFont() returns -1, and the family list for -1 is empty.
    const int id = QFontDatabase::addApplicationFont(ProgramFolder::file(QStringLiteral("\\digital-7 (italic).ttf")));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        return; // captions keep the fallback font
    DesignSurface::setDisplayFamily(families.first());
    // Re-applying the current scale gives every caption the new family at its present size.
    DesignSurface::apply(picture1_, DesignSurface::currentScale(picture1_));
}

void Form1::detectAudioCd()
{
    // The flag is cleared only in showAudioCd(), so requests made during a scan start no new one.
    if (cdScanRunning_)
        return; // the scan under way answers this request too
    cdScanRunning_ = true;
    const CdDrives *drives = platform_.cdDrives.get();
    // The task captures only the drive list, not the platform, and runs on the worker thread.
    cdWorker_->post([this, drives] {
        // The leading :: calls the free function, not this member of the same name.
        const std::optional<QString> drive = ::detectAudioCd(*drives);
        // Queued on this object, so showAudioCd() runs on Form1's thread, and only while Form1
        // still exists.
        QMetaObject::invokeMethod(this, [this, drive] { showAudioCd(drive); }, Qt::QueuedConnection);
    });
}

void Form1::showAudioCd(const std::optional<QString> &drive)
{
    // Cleared before opening, so the next "STOP" can start a new scan.
    cdScanRunning_ = false;
    if (drive) {
        model_->setCdDrive(*drive);
        cdPanel_->control().musicCdFound();
    }
    // Opens the drive just found or, when none was found, the one the model already held.
    cdPanel_->control().openCdDevice(model_->cdDrive());
}

bool Form1::reconnectDevices()
{
    platform_.tray->add();
    // The CD device opens when the scan ends.
    detectAudioCd();
    // The tray and the CD scan run even when the mixer then fails.
    if (!platform_.mixer->open()) {
        finishBuilding(); // a message box runs the timers, and they reach every panel
        platform_.dialogs->message(QStringLiteral("Mixer can not open."), QCoreApplication::applicationName());
        return false;
    }
    return true;
}

// Returns false only when the deck engine fails; a failed mixer still lets the window show.
bool Form1::startUp()
{
    // The deck engine first: without it nothing else is worth starting.
    if (const std::optional<DeckEngine::StartMessage> failure = DeckEngine(*platform_.decks).start()) {
        finishBuilding(); // a message box runs the timers, and they reach every panel
        platform_.dialogs->detailedMessage(failure->text, failure->title, failure->informative, Dialogs::Icon::Critical);
        return false;
    }
    // Maximised: the caller shows the window full screen when this returns.
    platform_.jukeboxPlayer->setVolume(100);
    // The font is installed before the displays show, so they draw with it.
    installDisplayFont();
    timeCircuits_->resetSpeedCounter();
    platform_.jukeboxPlayer->setEnabled(true);
    // The tray, the CD and the mixer check, as "STOP" repeats them.
    if (!reconnectDevices()) {
        platform_.jukeboxPlayer->prepare(QString()); // nothing plays: let go of the first entry
        // The start-up stops here: no panels are shown, no start-up timers run and no playlist is
        // read.
        return true;
    }
    {
        using enum TransportPiece;
        // These are the pieces startUp() shows; the add-music frame, search and DJ panels stay
        // hidden.
        setJukeboxShown({Frame2, Frame3, Command35, Command17, Picture10, Picture14, Playlist}, true);
    }
    timeCircuits_->showDisplays();
    // Only the timers listed in kStartUpTimers start here; the others wait for their panels.
    for (Form1Timer timer : kStartUpTimers)
        timers_->setEnabled(timerIds_[timer], true);
    frame6_->fitPicture();
    timeCircuits_->clearDestination();
    // The greeting on the second player.
    MediaPlayer *second = platform_.effectsPlayer.get();
    // Stopped first, so whatever the effects player held ends before the greeting starts.
    second->stop();
    second->setUrl(ProgramFolder::file(QStringLiteral("\\ardane.wav")));
    second->play();
    // The playlist kept from the last run, playing from its first entry once it is read.
    playlistKeeper_->load([this] { transport_->next(); });
    platform_.jukeboxPlayer->prepare(QString()); // when the first entry did not start
    // What the first sound does not need, built while it starts and before the window shows.
    finishBuilding();
    return true;
}

void Form1::shutDown()
{
    // The flag is set before any work, so a close during this shutdown returns at once.
    if (shutDownDone_)
        return;
    shutDownDone_ = true;
    // The mini window and the recording window.
    if (form2_)
        form2_->close();
    if (recordControls_)
        recordControls_->closeWindow();
    // The CD and the decks let go of their devices.
    cdPanel_->control().shutdown();
    // The decks stop after the CD, and before the playlist is written.
    platform_.decks->stop();
    // Never over a file that the start-up did not read whole.
    playlistKeeper_->save();
}

// The mini window is built on the first "HIDE" and kept afterwards. Its feed reads the album art,
// the now-playing text and the DJ panel's visibility live each time it is asked.
void Form1::hideToMiniWindow()
{
    if (!form2_) {
        form2_ = std::make_unique<Form2>(
            Form2::Feed{[this] { return albumArt_->pictureCount(); },
                        [this] { return albumArt_->picture(); },
                        [this] { return nowPlaying_->shownElapsed(); },
                        [this] { return nowPlaying_->shownTotal(); },
                        [this] { return nowPlaying_->shownVolume(); },
                        [this] { return model_->jukeboxFile(); },
                        [this] { return djDesk().panel()->isVisibleTo(this); }},
            *platform_.timerRunner);
        // A click on the mini window's picture brings this window back.
        connect(form2_.get(), &Form2::restoreRequested, this, &Form1::restoreFromMiniWindow);
    }
    // Set before minimising, so the MinimiseGrace handler can tell the fold is still wanted.
    hiddenForMiniWindow_ = true;
    showMinimized();
    // The mini window opens on the screen's geometry.
    form2_->open(screen()->geometry());
    // Without a window manager nothing minimises the window: it stays in sight over the
    // mini window, so it is hidden instead once the manager had its chance.
    const TimerTable::Handle grace = timerIds_[Form1Timer::MinimiseGrace];
    timers_->setEnabled(grace, false); // the chance runs from this "HIDE"
    timers_->setEnabled(grace, true);
}

void Form1::restoreFromMiniWindow()
{
    // Cleared first, so a grace tick still pending no longer hides the window.
    hiddenForMiniWindow_ = false;
    // Only the minimised bit is dropped. Minimized|FullScreen becomes FullScreen, and a bare
    // Minimized becomes Maximized.
    Qt::WindowStates state = windowState() & ~Qt::WindowMinimized;
    if (!state.testFlag(Qt::WindowFullScreen))
        state |= Qt::WindowMaximized;
    setWindowState(state);
    // show() undoes the grace timer's hide(); raise() and activateWindow() bring the window to the
    // front.
    show();
    raise();
    activateWindow();
}

void Form1::closeEvent(QCloseEvent *event)
{
    // Every close runs shutDown(), and its guard makes later calls do nothing.
    shutDown();
    event->accept();
}

void Form1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // fitScale() picks the scale for the window size. The surface is the design size in pixels
    // times that scale, centred: a 1600×900 surface in a 1920×1080 window sits at (160, 90).
    const double scale = DesignSurface::fitScale(size());
    const QSize surface(int(DesignSurface::kWidthTwips * scale / DesignSurface::kTwipsPerPixel),
                        int(DesignSurface::kHeightTwips * scale / DesignSurface::kTwipsPerPixel));
    picture1_->setGeometry(QRect(QPoint((width() - surface.width()) / 2, (height() - surface.height()) / 2), surface));
    // Applies the scale to the dashboard picture after its geometry is set.
    DesignSurface::apply(picture1_, scale);
}

bool Form1::focusNextPrevChild(bool next)
{
    // With nothing focused, the walk starts from the window itself.
    QWidget *start = focusWidget() ? focusWidget() : this;
    QWidget *w = start;
    // The focus chain is a ring; once round is enough.
    for (int steps = 0; steps < 10000; ++steps) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == start)
            break;
        const bool takesTab = (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
        // A candidate must accept Tab, be visible, enabled and without a focus proxy, lie inside
        // this window, and not be under a shown cover.
        if (takesTab && w->isVisible() && w->isEnabled() && !w->focusProxy() && isAncestorOf(w)
            && !covered_->isCovered(w)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    // Nothing qualified, so focus stays where it was.
    return false;
}
