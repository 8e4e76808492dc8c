#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The published ID3 version 1 layout: the last 128 bytes of a file, "TAG" then fixed-width
// fields. The raw bytes are kept as stored (NULs and blanks included) because the deck
// lists and the drive search each apply their own rules to them.
struct Id3v1Block
{
    static constexpr int kSize = 128;
    static constexpr int kFieldWidth = 30; // title, artist, album, comment
    static constexpr int kYearWidth = 4;

    QByteArray title;
    QByteArray artist;
    QByteArray album;
    QByteArray year;
    QByteArray comment;
    quint8 genre = 0;

    // `tail` is the file's last 128 bytes; nothing when it does not begin with "TAG".
    static std::optional<Id3v1Block> parse(const QByteArray &tail);
};

// Tag bytes are Windows-1252 (Latin-1 with printable characters in 0x80..0x9F), one
// character per byte, so a 30-byte field is always 30 characters.
QString windows1252ToString(const QByteArray &bytes);
