#include "dj/deckfolder.h"

#include "platform/folderlisting.h"

QStringList DeckFolder::mp3Entries(const QString &folder)
{
    QString base = folder;
    if (!base.endsWith(u'/'))
        base += u'/';
    QStringList names;
    for (const FolderListing::Entry &entry : FolderListing::list(base)) {
        // Hidden and system entries (devices, pipes, broken links) are not listed.
        if (!entry.hidden && entry.kind != FolderListing::Kind::Other && entry.name.right(4).toUpper() == QStringLiteral(".MP3"))
            names << entry.name;
    }
    // The order readdir() gives is a hash order on most Linux file systems: an album would
    // play 10, 11, 09, 08, ... So the entries go in name order, as a person sorts them.
    FolderListing::sortNaturally(names);
    QStringList paths;
    paths.reserve(names.size());
    for (const QString &name : names)
        paths << base + name;
    return paths;
}
