#pragma once

#include "jukebox/listfile.h"

#include <QString>
#include <QStringList>

// The playlist formats LOAD and SAVE offer, chosen by the file's extension: the program's
// own list files first, then M3U/M3U8 and PLS.
namespace PlaylistFiles {

enum class Format { VantrelList, M3u, Pls };

// The dialogs' filter: the program's own list type first, so it stays the default.
QString dialogFilter();

Format formatOf(const QString &path);
// True for .m3u, .m3u8 and .pls, which are read as playlists wherever they are given.
bool isForeignPlaylist(const QString &path);

ListFile::ReadResult read(const QString &path);
bool write(const QString &path, const QStringList &entries, QStringList *skipped = nullptr);

} // namespace PlaylistFiles
