#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// How the controls' stored settings read and write numbers and colours as text: whole
// numbers in decimal within the field's range, or 0x hex of at most the field's bits taken
// as its two's complement pattern; colours (0x00BBGGRR) written as eight hex digits.
namespace PropertyText {

std::optional<qint64> readWhole(const QString &text, qint64 min, qint64 max, int bits);
std::optional<qint16> readInt16(const QString &text);
std::optional<qint32> readInt32(const QString &text);
// Any 32-bit pattern; a negative decimal is taken as its two's complement.
std::optional<quint32> readColour(const QString &text);

QString formatColour(quint32 colour); // "0x00FF0000"

// What a field of each kind expects, for the message of a text it cannot read.
inline const char *const kExpectInt16 = "a whole number of 16 bits";
inline const char *const kExpectInt32 = "a whole number of 32 bits";
inline const char *const kExpectColour = "a colour, decimal or 0x-hex, 32 bits";
// "cannot read "<text>" as <expected> for <name>".
QString cannotRead(const QString &text, const char *expected, const char *name);

} // namespace PropertyText
