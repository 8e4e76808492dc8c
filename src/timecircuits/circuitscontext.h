#pragma once

class Clock;
class Dialogs;
class MediaPlayer;
class QWidget;
class TimerTable;

// What the time circuits' handlers work on besides their own controls. Owned by the main
// window; the pointers outlive every handler.
struct CircuitsContext
{
    QWidget *form = nullptr; // the main window, for other features' controls found by name
    TimerTable *timers = nullptr;
    const Clock *clock = nullptr; // the local date and time
    MediaPlayer *media = nullptr; // the jukebox player, whose enabled flag a key press clears
    MediaPlayer *wmp1 = nullptr;  // keypad and trip sounds
    Dialogs *dialogs = nullptr;
};
