#pragma once

class CdDevice;
class Dialogs;
class MediaPlayer;
class PlaylistBox;
class QLabel;
class QWidget;
class TimerTable;

// What the jukebox's handlers work on: the window's controls and the outside services.
// Owned by the main window; the pointers outlive every handler.
struct Jukebox
{
    QWidget *form = nullptr; // the main window, for controls found by name
    PlaylistBox *playlist = nullptr;
    QLabel *songTitle = nullptr; // the current-file text: the jukebox player's file
    MediaPlayer *media = nullptr;
    MediaPlayer *windowsMediaPlayer1 = nullptr;
    Dialogs *dialogs = nullptr;
    CdDevice *cd = nullptr;
    TimerTable *timers = nullptr;
};
