#pragma once

#include "jukebox/jukebox.h"
#include "jukebox/leftout.h"

#include <QString>
#include <QStringList>

class Transport;

// Adds what the user hands the program from outside the dashboard (the command line,
// a second start, the desktop's media controls, a drop on the playlist) as "Add" does:
// appended, then later duplicates removed. What gave nothing is named in one short message.
class PlaylistAdder
{
public:
    enum class Start { No, First };

    // A dropped home folder must not flood the playlist.
    static constexpr int kMaxFolderFiles = 20000;

    struct Expanded
    {
        QStringList entries;        // local paths, in the order given
        QList<LeftOut> leftOut;     // items that gave nothing, and nested lists that did not
        int folderFilesLeftOut = 0; // music files of folders beyond the limit
    };

    PlaylistAdder(const Jukebox &jukebox, Transport &transport) : j_(jukebox), transport_(transport) {}

    // Items are paths, folders (their music files, sub-folders included, in name order),
    // file:// URLs, and playlists (.m3u, .m3u8, .pls, .vtrl) whose entries are taken,
    // playlists named inside them included. Relative paths resolve against `workingFolder`.
    // Of a folder only its first `folderLimit` music files in name order are taken.
    static Expanded expand(const QStringList &items, const QString &workingFolder,
                           int folderLimit = kMaxFolderFiles);

    // Adds the items; with Start::First the first of them is selected and played.
    // Returns how many entries the items gave.
    int add(const QStringList &items, const QString &workingFolder, Start start);

private:
    Jukebox j_;
    Transport &transport_;
};
