#pragma once

#include "jukebox/jukebox.h"

#include <QObject>
#include <QString>

// Carries the playlist from one run to the next in Registry.dat, and never destroys a file
// it did not read: the shutdown write replaces the file only when the start-up read it to
// its end or found none. When the user changes the playlist after an incomplete read, the
// unread file is first moved aside (Registry.dat.unread) and the user is told once.
class PlaylistKeeper : public QObject
{
public:
    // What the start-up found in the playlist file.
    enum class Outcome {
        NotRead, // the start-up ended before reading (or has not read yet)
        Absent,  // there was no file
        Whole,   // read to its end
        Partly,  // refused, or read only up to an error
    };

    // `path` is read and written; `installedPath` (an installed copy's program folder) is
    // read when `path` does not exist yet.
    PlaylistKeeper(const Jukebox &jukebox, QString path, QString installedPath = {});

    // Appends the file's entries to the playlist; true when it was read to its end.
    bool load();
    // Writes the playlist when that loses nothing; errors end it silently. Runs at shutdown.
    void save();

    Outcome outcome() const { return outcome_; }
    QString unreadPath() const; // where an unread file is kept

private:
    void playlistChanged();

    Jukebox j_;
    QString path_;
    QString installedPath_;
    Outcome outcome_ = Outcome::NotRead;
    bool loading_ = false;
    bool changed_ = false; // by anything but the start-up load
    bool told_ = false;
};
