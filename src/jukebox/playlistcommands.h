#pragma once

#include "jukebox/jukebox.h"

#include <QString>

// LOAD, SAVE, DELETE ITEM, CLEAR and a click on the list; the start-up load and the
// shutdown save of the playlist file.
class PlaylistCommands
{
public:
    explicit PlaylistCommands(const Jukebox &jukebox) : j_(jukebox) {}

    void load();       // Command26
    void save();       // Command27
    void deleteItem(); // Command29
    void clear();      // Command28
    void click(int row);

    // Appends the file's entries; true when it was read to its end.
    bool loadPlaylistFile(const QString &path);
    // Writes every entry that the format can hold; false on any write error.
    bool savePlaylistFile(const QString &path);

private:
    Jukebox j_;
    QString lastDialogFileName_; // the name the previous open or save dialog returned
};
