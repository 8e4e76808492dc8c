#pragma once

#include <QList>
#include <QString>

// Small music files with the tags current taggers write, made with the tag library itself,
// and what each reader of tags should show for them.
namespace TaggedFiles {

struct Case
{
    QString name;         // file name inside the folder
    QString searchArtist; // the search results' "Artist" and "Title" cells
    QString searchTitle;
    QString deckSong;     // a deck list's "Song" and "Artist" columns
    QString deckArtist;
    QString mprisTitle;   // xesam:title, and xesam:artist ("" when it must be absent)
    QString mprisArtist;
};

// Writes every case into `folder`; an empty list when a file could not be made.
QList<Case> write(const QString &folder);

} // namespace TaggedFiles
