#pragma once

#include "jukebox/leftout.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The playlist's text format, shared by Registry.dat and the user's list files:
// one entry per line, in double quotes, CR LF, UTF-8 (a file name that is not UTF-8 is kept
// byte for byte).
namespace ListFile {

// Longest field accepted, in bytes. Paths are far shorter; a longer "line" means the file
// is not a list file, and reading stops there as on a read error.
constexpr qsizetype kMaxFieldBytes = 32 * 1024;
// Largest file read; a bigger one is refused whole.
constexpr qint64 kMaxFileBytes = qint64(512) * 1024 * 1024;

struct ReadResult
{
    QStringList entries; // every field read before the end or the error
    bool complete = false; // the end of the file was reached without an error
    bool notText = false;  // refused whole: its bytes are not text, so it is no list
    QList<LeftOut> leftOut; // playlists named inside it that gave nothing
};

// Whether bytes can be a list at all: no NUL, and control characters other than line ends
// and tabs rare. A binary file given as a list would otherwise turn into thousands of
// garbage entries.
bool isText(const QByteArray &data);
// What reading a file that is not text gives.
ReadResult notText();

// Splits list-file text into fields (the reading rules: quoted or unquoted fields ended by a
// comma or a line end). `complete` is false when a field grew past kMaxFieldBytes.
ReadResult parse(const QByteArray &data);
// Reads a regular file (or a link to one); anything else is refused as unreadable, and a
// file that is not text is refused whole.
ReadResult read(const QString &path);

// Whether an entry can be written so that it reads back unchanged: any entry without a
// double quote, and an entry with one when it can stand unquoted (no comma, no line break,
// no leading blank, and not a quote first, which would read as a quoted field running on
// into the next entry).
bool canStore(const QString &entry);

// The file's bytes; entries that cannot be stored are left out and listed in `skipped`.
QByteArray format(const QStringList &entries, QStringList *skipped = nullptr);
// Writes through a temporary file renamed into place, so the old file survives any failure.
bool write(const QString &path, const QStringList &entries, QStringList *skipped = nullptr);

} // namespace ListFile
