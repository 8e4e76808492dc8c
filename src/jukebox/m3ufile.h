#pragma once

#include "jukebox/listfile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// M3U and M3U8 playlists, the format most players read and write: one path or file URL a
// line, "#" lines are comments or extended-M3U information.
namespace M3uFile {

// Entries in order; relative paths are resolved against `folder` (the list's own folder).
// Lines that name no local file (web addresses) are left out. UTF-8, or Latin-1 for a
// line that is not valid UTF-8.
ListFile::ReadResult parse(const QByteArray &data, const QString &folder);
ListFile::ReadResult read(const QString &path);

// UTF-8 with "#EXTM3U" and an "#EXTINF" line before each entry. Entries inside `folder`
// are written relative to it, so the list moves with its music. Entries with a line break
// cannot be written and go to `skipped`.
QByteArray format(const QStringList &entries, const QString &folder, QStringList *skipped = nullptr);
bool write(const QString &path, const QStringList &entries, QStringList *skipped = nullptr);

} // namespace M3uFile
