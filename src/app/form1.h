#pragma once

#include "app/form1timers.h"
#include "jukebox/jukebox.h"
#include "jukebox/transportview.h"
#include "platform/platform.h"

#include <QWidget>
#include <initializer_list>
#include <memory>
#include <optional>

class AlbumArt;
class CdPanel;
class ControlStrip;
class Form1Model;
class JukeboxScreen;
class NowPlayingStrip;
class QPushButton;
class SearchPanel;
class TransportPanel;
class AlbumArtFrame;
class CoveredPanels;
class DashboardPicture;
class Form2;
class DjDesk;
class Meter;
class NowPlaying;
class PlaylistAdder;
class RecordControls;
class RecordingSession;
class PlaylistCommands;
class PlaylistKeeper;
class SerialWorker;
class PlaylistPanel;
class SpokenHelp;
class TimeCircuits;
class TimerTable;
class Transport;

// The main window: the time-machine dashboard that holds every panel, owns every timer
// and media player, and runs the start-up and shutdown sequences.
class Form1 : public QWidget
{
    Q_OBJECT
public:
    explicit Form1(Platform platform, QWidget *parent = nullptr);
    ~Form1() override;

    // Form_Load. False when the program must end before the window is shown.
    bool startUp();
    // Form_Unload; runs once, however the window closes.
    void shutDown();
    // Builds what stays hidden at start (the DJ desk with its meter and recording controls,
    // the add-music and search panels). startUp() runs it once the first entry has been asked
    // for, so the entry starts sooner; a window used without startUp() runs it first. Once only.
    void finishBuilding();

    TimerTable &timers() { return *timers_; }
    const Form1Timers &timerIds() const { return timerIds_; }
    Form1Model &model() { return *model_; }
    Platform &platform() { return platform_; }
    const Jukebox &jukebox() const { return jukebox_; }
    PlaylistCommands &playlistCommands() { return *playlistCommands_; }
    PlaylistKeeper &playlistKeeper() { return *playlistKeeper_; }
    Transport &transport() { return *transport_; }
    PlaylistAdder &playlistAdder() { return *playlistAdder_; } // command line, hand-over, drops
    NowPlaying &nowPlaying() { return *nowPlaying_; }
    TimeCircuits &timeCircuits() { return *timeCircuits_; }
    AlbumArt &albumArt() { return *albumArt_; }
    Form2 *miniWindow() const { return form2_.get(); } // null before the first "HIDE"
    // Built by finishBuilding(), which these run first.
    DjDesk &djDesk();
    RecordControls &recordControls();
    RecordingSession &recordingSession();
    static QString registryPath(); // the playlist file
    static QString installedRegistryPath(); // read when registryPath() does not exist yet
    bool scanningForCd() const { return cdScanRunning_; }

    // "HIDE" (Command18, Command61): the dashboard folds away for the mini window.
    void hideToMiniWindow();
    // A click on the mini window's picture: the dashboard comes back.
    void restoreFromMiniWindow();
    Meter &meter();
    // What the DJ panel's "Exit" does for the meter: needles to rest, input released.
    void stopVuMeter();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Tab and Shift+Tab pass over what a panel covers.
    bool focusNextPrevChild(bool next) override;

private:
    void buildPanels();
    void buildDjPanel();
    void connectButtons();
    void attachTimerHandlers();
    void installDisplayFont();
    // Scans the CD drives on a worker thread (a drive may take seconds to answer); the
    // result is shown and the CD device opened once the scan is done.
    void detectAudioCd();
    void showAudioCd(const std::optional<QString> &drive);
    // The start-up's tray, CD and mixer steps, which "STOP" repeats; false when the mixer
    // check failed.
    bool reconnectDevices();
    void setJukeboxShown(std::initializer_list<TransportPiece> pieces, bool shown);
    void showJukeboxPanels();      // "MENU"
    void hideJukeboxPanels();      // the transport panel's "EXIT"
    void refreshStatus();          // Timer14

    Platform platform_;
    std::unique_ptr<TimerTable> timers_;
    Form1Timers timerIds_;
    Form1Model *model_;
    DashboardPicture *picture1_ = nullptr;
    CoveredPanels *covered_ = nullptr; // child of picture1_
    PlaylistPanel *playlistPanel_ = nullptr;
    TransportPanel *transportPanel_ = nullptr;
    NowPlayingStrip *nowPlayingStrip_ = nullptr;
    QWidget *decorativeStrip_ = nullptr;
    ControlStrip *controlStrip_ = nullptr;
    QPushButton *menuButton_ = nullptr; // Command33
    QWidget *addMusicFrame_ = nullptr;  // Frame5
    SearchPanel *searchPanel_ = nullptr;
    CdPanel *cdPanel_ = nullptr;
    Jukebox jukebox_;
    std::unique_ptr<JukeboxScreen> screen_;
    std::unique_ptr<PlaylistCommands> playlistCommands_;
    std::unique_ptr<PlaylistKeeper> playlistKeeper_;
    std::unique_ptr<Transport> transport_;
    std::unique_ptr<PlaylistAdder> playlistAdder_;
    std::unique_ptr<NowPlaying> nowPlaying_;
    std::unique_ptr<SpokenHelp> spokenHelp_;
    std::unique_ptr<TimeCircuits> timeCircuits_;
    AlbumArtFrame *frame6_ = nullptr;
    std::unique_ptr<AlbumArt> albumArt_;
    std::unique_ptr<Form2> form2_;
    bool hiddenForMiniWindow_ = false;
    DjDesk *djDesk_ = nullptr; // owned by the dashboard
    RecordControls *recordControls_ = nullptr; // owned by the DJ panel
    std::unique_ptr<RecordingSession> recordingSession_;
    bool shutDownDone_ = false;
    bool cdScanRunning_ = false;
    std::unique_ptr<SerialWorker> cdWorker_; // last: ends before anything its scan reads
};
