#pragma once

#include "jukebox/jukebox.h"

#include <QString>
#include <QStringList>

class Transport;

// Adds what the user hands the program from outside the dashboard (the command line,
// a second start, the desktop's media controls, a drop on the playlist) as "Add" does:
// appended, then later duplicates removed.
class PlaylistAdder
{
public:
    enum class Start { No, First };

    // A dropped home folder must not flood the playlist.
    static constexpr int kMaxFolderFiles = 20000;

    struct Expanded
    {
        QStringList entries; // local paths, in the order given
        QStringList missing; // items that name nothing readable
        QStringList notLists; // list files that are not text, refused whole
        int leftOut = 0;     // music files of folders beyond the limit
    };

    PlaylistAdder(const Jukebox &jukebox, Transport &transport) : j_(jukebox), transport_(transport) {}

    // Items are paths, folders (their music files, sub-folders included, in name order),
    // file:// URLs, and playlists (.m3u, .m3u8, .pls, .vtrl) whose entries are taken.
    // Relative paths resolve against `workingFolder`. Of a folder only its first
    // `folderLimit` music files in name order are taken.
    static Expanded expand(const QStringList &items, const QString &workingFolder,
                           int folderLimit = kMaxFolderFiles);

    // Adds the items; with Start::First the first of them is selected and played.
    // Returns how many entries the items gave.
    int add(const QStringList &items, const QString &workingFolder, Start start);

private:
    Jukebox j_;
    Transport &transport_;
};
