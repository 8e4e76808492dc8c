/*
 * Parses the text of stored numeric settings and writes colours as text. readWhole does the work:
 * decimal text is checked against min and max, while 0x text is checked only against the field's
 * bit width and then read as a two's complement pattern. The typed readers narrow its result.
 */
#include "controls/common/propertytext.h"

#include <limits>

namespace PropertyText {

std::optional<qint64> readWhole(const QString &text, qint64 min, qint64 max, int bits)
{
    const QString t = text.trimmed();
    bool ok = false;
    // The hex path never looks at min or max, so a pattern that fits in the given bits is always
    // accepted.
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const quint64 v = t.mid(2).toULongLong(&ok, 16);
        if (!ok || t.size() == 2 || v >> bits != 0)
            return std::nullopt;
        // For a signed field a set top bit makes the value negative, e.g. "0xFFFF" with 16 bits
        // gives 65535 - 65536 = -1.
        if (min < 0 && (v >> (bits - 1)) != 0)
            return qint64(v) - (qint64(1) << bits);
        return qint64(v);
    }
    const qint64 v = t.toLongLong(&ok, 10);
    // The decimal path takes any value in [min, max] and ignores bits.
    if (!ok || v < min || v > max)
        return std::nullopt;
    return v;
}

std::optional<qint16> readInt16(const QString &text)
{
    const auto v = readWhole(text, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max(), 16);
    return v ? std::optional<qint16>(qint16(*v)) : std::nullopt;
}

std::optional<qint32> readInt32(const QString &text)
{
    const auto v = readWhole(text, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), 32);
    return v ? std::optional<qint32>(qint32(*v)) : std::nullopt;
}

std::optional<quint32> readColour(const QString &text)
{
    // The range runs from the most negative int32 to the largest uint32, so "-1" and "4294967295"
    // both give 0xFFFFFFFF. "0x80000000" gives -2147483648 first and then the cast turns it back
    // into 0x80000000.
    const auto v = readWhole(text, std::numeric_limits<qint32>::min(), std::numeric_limits<quint32>::max(), 32);
    return v ? std::optional<quint32>(quint32(*v)) : std::nullopt;
}

QString formatColour(quint32 colour)
{
    // Only the digits are uppercased and padded, so 0xFF0000 becomes "0x00FF0000" with the prefix
    // left lowercase.
    return QStringLiteral("0x") + QString::number(colour, 16).rightJustified(8, QLatin1Char('0')).toUpper();
}

QString cannotRead(const QString &text, const char *expected, const char *name)
{
    return QStringLiteral("cannot read \"%1\" as %2 for %3")
        .arg(text, QLatin1String(expected), QLatin1String(name));
}

} // namespace PropertyText
