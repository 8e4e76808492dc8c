#pragma once

#include "jukebox/jukebox.h"
#include "jukebox/listfile.h"
#include "platform/filereads.h"

#include <QString>

// LOAD, SAVE, DELETE ITEM, CLEAR and a click on the list; the start-up load and the
// shutdown save of the playlist file.
class PlaylistCommands
{
public:
    explicit PlaylistCommands(const Jukebox &jukebox) : j_(jukebox) {}

    void load();       // Command26: the file is read on a worker; its entries come later
    void save();       // Command27
    void deleteItem(); // Command29
    void clear();      // Command28
    void click(int row);

    // Appends the file's entries; true when it was read to its end.
    bool loadPlaylistFile(const QString &path);
    // Writes every entry that the format can hold; false on any write error.
    bool savePlaylistFile(const QString &path);

private:
    void landLoaded(const QString &path, ListFile::ReadResult result);

    Jukebox j_;
    FileReads reads_; // a list on a hung network mount never holds the window
    QString lastDialogFileName_; // the name the previous open or save dialog returned
};
