#pragma once

#include <QString>
#include <QStringList>

class Dialogs;
class MediaPlayer;

// What the search needs of the jukebox around it.
class SearchHost
{
public:
    virtual ~SearchHost() = default;

    // Before a walk: mode indicators hidden, the jukebox disabled, paused and sought to the
    // start, the continuous and shuffle steps off.
    virtual void stopJukebox() = 0;
    // Before a found file plays: as stopJukebox() without touching the steps, the title
    // line hidden, the jukebox followers off and the second player's followers on.
    virtual void handOverToSecondPlayer() = 0;
    virtual void pauseJukebox() = 0;
    virtual void startJukebox(const QString &path) = 0; // giving it a file starts it
    virtual void closeCdDevice() = 0;
    virtual MediaPlayer &secondPlayer() = 0;
    // A found file plays about as loud as the jukebox would play it: the second player takes
    // the jukebox's volume for it, and its own back when the found file is left.
    virtual void matchJukeboxLoudness() = 0;
    virtual void restoreSecondPlayerVolume() = 0;

    virtual QString selectedPlaylistEntry() const = 0; // "" for none
    virtual void setJukeboxFile(const QString &path) = 0;
    virtual QString jukeboxFile() const = 0;
    // Repaints the playlist, appends `paths` and removes the later duplicates.
    virtual void addToPlaylist(const QStringList &paths) = 0;

    // The tray entry again, the audio-CD scan, the CD device opened and the mixer check,
    // whose failure shows its message: false then.
    virtual bool reconnectDevices() = 0;
    virtual Dialogs &dialogs() = 0;
};
