#pragma once

#include "jukebox/jukebox.h"
#include "platform/platform.h"

#include <QWidget>
#include <memory>

class DashboardPicture;
class NowPlaying;
class PlaylistAdder;
class PlaylistCommands;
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

    TimerTable &timers() { return *timers_; }
    Platform &platform() { return platform_; }
    const Jukebox &jukebox() const { return jukebox_; }
    PlaylistCommands &playlistCommands() { return *playlistCommands_; }
    Transport &transport() { return *transport_; }
    PlaylistAdder &playlistAdder() { return *playlistAdder_; } // command line, hand-over, drops
    NowPlaying &nowPlaying() { return *nowPlaying_; }
    TimeCircuits &timeCircuits() { return *timeCircuits_; }
    static QString registryPath(); // the playlist file

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildPanels();
    void connectButtons();
    void attachTimerHandlers();
    void installDisplayFont();
    void detectAudioCd();
    // Start-up steps 6 to 8, which "STOP" repeats; false when the mixer check failed.
    bool reconnectDevices();
    void showJukeboxPanels();      // "MENU"
    void hideJukeboxPanels();      // the transport panel's "EXIT"
    void refreshStatus();          // Timer14

    Platform platform_;
    std::unique_ptr<TimerTable> timers_;
    DashboardPicture *picture1_ = nullptr;
    PlaylistPanel *playlistPanel_ = nullptr;
    Jukebox jukebox_;
    std::unique_ptr<PlaylistCommands> playlistCommands_;
    std::unique_ptr<Transport> transport_;
    std::unique_ptr<PlaylistAdder> playlistAdder_;
    std::unique_ptr<NowPlaying> nowPlaying_;
    std::unique_ptr<SpokenHelp> spokenHelp_;
    std::unique_ptr<TimeCircuits> timeCircuits_;
    bool shutDownDone_ = false;
};
