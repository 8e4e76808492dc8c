#pragma once

#include "platform/timertable.h"

class CdDevice;
class Dialogs;
class Form1Model;
class MediaPlayer;
class PlaylistBox;

// The main window's timers that the jukebox switches.
struct JukeboxTimers
{
    TimerTable::Handle timer11; // follows the jukebox player
    TimerTable::Handle timer12; // the shuffle step
    TimerTable::Handle timer13; // the continuous step
    TimerTable::Handle timer16; // the jukebox's title marquee
    TimerTable::Handle timer21; // follows the search's player
    TimerTable::Handle timer23; // the search's title marquee
};

// What the jukebox's handlers work on: the playlist, the window's model and the outside
// services. Owned by the main window; the pointers outlive every handler.
struct Jukebox
{
    PlaylistBox *playlist = nullptr;
    Form1Model *model = nullptr; // its SongTitle is the jukebox player's file
    MediaPlayer *jukeboxPlayer = nullptr; // the system's Media
    MediaPlayer *effectsPlayer = nullptr; // the system's WindowsMediaPlayer1; plays the search's found files
    Dialogs *dialogs = nullptr;
    CdDevice *cd = nullptr;
    TimerTable *timers = nullptr;
    JukeboxTimers timerIds;
};
