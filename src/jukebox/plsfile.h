#pragma once

#include "jukebox/listfile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// PLS playlists: an INI-like "[playlist]" section of FileN, TitleN and LengthN keys.
namespace PlsFile {

// Entries in the order of their numbers; relative paths resolve against `folder`.
ListFile::ReadResult parse(const QByteArray &data, const QString &folder);
ListFile::ReadResult read(const QString &path);

// Version 2, UTF-8, absolute paths; entries with a line break go to `skipped`.
QByteArray format(const QStringList &entries, QStringList *skipped = nullptr);
bool write(const QString &path, const QStringList &entries, QStringList *skipped = nullptr);

} // namespace PlsFile
