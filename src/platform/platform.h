#pragma once

#include "platform/capturedevice.h"
#include "platform/cddevice.h"
#include "platform/cddrives.h"
#include "platform/clock.h"
#include "platform/deckbackend.h"
#include "platform/dialogs.h"
#include "platform/drives.h"
#include "platform/filereads.h"
#include "platform/launcher.h"
#include "platform/mediaplayer.h"
#include "platform/mixercheck.h"
#include "platform/recorder.h"
#include "platform/timerrunner.h"
#include "platform/tray.h"

#include <memory>

// Everything outside the process that the main window reaches, injected at construction.
struct Platform
{
    // The three media players by role, the system's Media, WindowsMediaPlayer1 and wmp1.
    std::unique_ptr<MediaPlayer> jukeboxPlayer;  // the jukebox and spoken help
    std::unique_ptr<MediaPlayer> effectsPlayer;  // the start-up sound, the pads, a found file's preview
    std::unique_ptr<MediaPlayer> circuitsPlayer; // the time circuits: keypad and time-travel sounds
    std::unique_ptr<Dialogs> dialogs;
    std::unique_ptr<TimerRunner> timerRunner;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<MixerCheck> mixer;
    std::unique_ptr<CdDrives> cdDrives;
    std::unique_ptr<CdDevice> cdDevice;
    std::unique_ptr<Tray> tray;
    std::unique_ptr<Drives> drives; // mounted file systems; the system's own when left empty
    std::unique_ptr<DeckBackend> decks;  // the DJ decks' sound
    std::unique_ptr<Launcher> launcher;  // outside programs; the system's own when left empty
    std::unique_ptr<CaptureDevice> capture; // the VU meter's input; without one it stays at rest
    std::unique_ptr<Recorder> recorder;     // the recording window's; GStreamer's when left empty
    // Where the album art looks at the playing file's folder: a hung network mount must not
    // hold the window, so on a worker; window tests on the virtual clock ask for it at once.
    FileReads::Where folderReads = FileReads::Where::Worker;
};

// How the start-up's first entry is opened ahead on the jukebox player: prerolled and silent,
// or sounding as soon as it is prerolled when the start-up is sure to play it (the deck engine
// starts and the mixer check passes), so that the start-up's "NEXT" takes it up as it plays.
enum class FirstEntry { Prepared, Sounding };

// The real thing: GStreamer players, Qt dialogs and timers, the system's devices.
// `firstEntry`, when given, is opened on the jukebox player as soon as it exists.
Platform makeSystemPlatform(const QString &firstEntry = {}, FirstEntry how = FirstEntry::Prepared);
