#include "search/searchfields.h"

#include "platform/id3v1block.h"

namespace SearchFields {

QString tagText(const QByteArray &field)
{
    // Only the blank is cut: a field of NULs is not blank.
    if (field.count(' ') == field.size())
        return kUnknown;
    const qsizetype nul = field.indexOf('\0');
    QByteArray shown = nul < 0 ? field : field.left(nul);
    // Padding blanks would only make a cell elide text that fits.
    while (shown.endsWith(' '))
        shown.chop(1);
    return windows1252ToString(shown);
}

QString otherTagText(const QString &text) { return text.isEmpty() ? kUnknown : text; }

QString sizeText(qint64 bytes, const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(double(bytes) / 1024.0 / 1024.0, 'f', 2) + QStringLiteral(" MB");
}

bool hasType(std::string_view name, std::string_view type) { return name.ends_with(type); }

} // namespace SearchFields
