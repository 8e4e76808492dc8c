/*
 * Splits a 128-byte ID3v1 tail into its raw fields and turns Windows-1252 tag bytes into text, one
 * character for each byte.
 */
#include "id3v1block.h"

#include <array>

std::optional<Id3v1Block> Id3v1Block::parse(const QByteArray &tail)
{
    if (tail.size() != kSize || !tail.startsWith("TAG"))
        return std::nullopt;
    Id3v1Block block;
    // Fields start after the three-byte "TAG" marker, and take() moves `at` past each one, so the
    // calls must run in layout order.
    int at = 3;
    const auto take = [&](int width) {
        QByteArray field = tail.mid(at, width);
        at += width;
        return field;
    };
    block.title = take(kFieldWidth);
    block.artist = take(kFieldWidth);
    block.album = take(kFieldWidth);
    block.year = take(kYearWidth);
    block.comment = take(kFieldWidth);
    // Genre sits at 3 + 30 + 30 + 30 + 4 + 30 = 127, the last byte of the 128.
    block.genre = static_cast<quint8>(tail.at(at));
    return block;
}

QString windows1252ToString(const QByteArray &bytes)
{
    // 0x80..0x9F; the five bytes Windows-1252 leaves undefined map to their C1 code points.
    static constexpr std::array<char16_t, 32> kHigh = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Only 0x80..0x9F go through the table: byte 0x85 reads kHigh[5]. Every other byte keeps
        // its own value as the code point.
        text.append(byte >= 0x80 && byte < 0xA0 ? QChar(kHigh[byte - 0x80]) : QChar(byte));
    }
    return text;
}
