#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <string_view>

// The drive search's own rules for what a row shows.
namespace SearchFields {

inline const QString kUnknown = QStringLiteral("Unknown");

// A tag's artist or title field (30 bytes as stored): "Unknown" when only blanks remain
// once the blanks at both ends are cut; otherwise the field as stored up to its first NUL,
// so a field of NULs shows empty, without the blanks that pad it.
QString tagText(const QByteArray &field);

// A title or artist from a tag other than ID3v1 (already cleaned): "Unknown" when empty.
QString otherTagText(const QString &text);

// Megabytes with two decimals in the locale's notation and no grouping: "3.47 MB".
QString sizeText(qint64 bytes, const QLocale &locale = QLocale());

// Whether a file name is of the chosen type: its last characters are exactly the type's,
// case included and no dot required ("xmp3" is an mp3, "SONG.MP3" is not).
bool hasType(std::string_view name, std::string_view type);

} // namespace SearchFields
