#pragma once

#include <QString>

// Something the user handed over that gave no playlist entry, and why.
struct LeftOut
{
    enum class Reason {
        NotFound,      // no such file or folder
        NotLocal,      // a web address: the jukebox plays local files only
        Unreadable,    // a playlist that could not be read
        NothingToPlay, // a folder or playlist that gave no entry
        TooDeep,       // a playlist nested deeper than is followed
        CannotKeep,    // a path the playlist's file format cannot hold
        NotAPlaylist,  // a list file whose bytes are not text
    };

    QString item; // as the user gave it, or the path a playlist named
    Reason reason = Reason::NotFound;

    bool operator==(const LeftOut &) const = default;
};
