#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// What the foreign playlist formats share: turning a line into a local path, and back.
namespace PlaylistLocation {

// A local absolute path for a list line: an absolute path as it is, a file:// URL
// decoded, a relative path joined to `folder`; "" for anything else (web addresses).
QString resolve(const QString &line, const QString &folder);

// The path to write for an entry: relative to `folder` when the entry lies inside it,
// else the entry unchanged.
QString relativeWhenInside(const QString &entry, const QString &folder);

// UTF-8 when valid, else Latin-1: old lists were written in a single-byte set.
QString decodeLine(const QByteArray &bytes);

// The lines of a text file's bytes, a leading byte-order mark dropped, CR LF or LF ends.
QList<QByteArray> lines(const QByteArray &data);

// Title to show for an entry that has no tag: the file name without its extension.
QString titleOf(const QString &entry);

// A playlist file's bytes; nothing when it is not a regular file or is far beyond any playlist.
std::optional<QByteArray> load(const QString &path);

// Writes through a temporary file renamed into place.
bool save(const QString &path, const QByteArray &data);

} // namespace PlaylistLocation
