#pragma once

#include "timecircuits/circuittimers.h"

#include <functional>

class Clock;
class Dialogs;
class MediaPlayer;

// What the time circuits work on besides their own controls. Owned by the main window;
// the pointers outlive the time circuits.
struct CircuitsContext
{
    TimerTable *timers = nullptr;
    CircuitTimers::Ids timerIds;
    const Clock *clock = nullptr; // the local date and time
    MediaPlayer *jukeboxPlayer = nullptr;  // whose enabled flag a key press clears
    MediaPlayer *circuitsPlayer = nullptr; // keypad and trip sounds; the system's wmp1
    Dialogs *dialogs = nullptr;
    // The rest of the dashboard: a key press hides the jukebox panels that cover the time
    // circuits and the volume buttons; the red button hides the album-art frame.
    std::function<void()> hideJukeboxPanels;
    std::function<void()> hideAlbumArt;
};
