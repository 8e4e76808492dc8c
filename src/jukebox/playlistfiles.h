#pragma once

#include "jukebox/listfile.h"

#include <QString>
#include <QStringList>

// The playlist formats LOAD and SAVE offer, chosen by the file's extension: the program's
// own list files first, then M3U/M3U8 and PLS.
namespace PlaylistFiles {

enum class Format { VantrelList, M3u, Pls };

// How many playlists deep a line naming another playlist is followed.
constexpr int kMaxNesting = 8;

// The dialogs' filter: the program's own list type first, so it stays the default.
QString dialogFilter();

Format formatOf(const QString &path);
// True for .m3u, .m3u8 and .pls, which are read as playlists wherever they are given.
bool isForeignPlaylist(const QString &path);
// True for every kind of playlist the program reads, its own .vtrl included.
bool isPlaylist(const QString &path);

// An M3U or PLS line that names a local playlist is replaced by that list's entries (its
// relative lines resolved against its own folder), down to kMaxNesting levels; each list
// is read once, so a cycle ends where it closes. A named list that is missing, unreadable
// or too deep goes to `leftOut`. The program's own list files name no other lists.
ListFile::ReadResult read(const QString &path);
bool write(const QString &path, const QStringList &entries, QStringList *skipped = nullptr);

} // namespace PlaylistFiles
