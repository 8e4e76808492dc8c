/*
 * shown copies an entry and swaps each control character for a visible sign. displayText hands
 * that copy to the base delegate, so the stored entry stays unchanged. sizeHint keeps the base
 * height unless the font needs more: an ascent of 14 and a descent of 4 give at least 20 pixels.
 */
#include "jukebox/playlistrowdelegate.h"

#include <QFontMetrics>
#include <algorithm>

namespace {

constexpr int kRowPadding = 1; // pixels above and below the font's line

constexpr QChar kLineBreakSign = QChar(0x00B6);    // pilcrow
constexpr QChar kOtherControlSign = QChar(0x00A4); // currency sign, a small open box

} // namespace

QString PlaylistRowDelegate::shown(const QString &entry)
{
    QString text = entry;
    for (QChar &c : text) {
        if (c.category() != QChar::Other_Control)
            continue;
        // CR and LF become a pilcrow; any other control character, such as a tab, becomes a
        // currency sign.
        c = (c == u'\n' || c == u'\r') ? kLineBreakSign : kOtherControlSign;
    }
    return text;
}

QString PlaylistRowDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    return QStyledItemDelegate::displayText(shown(value.toString()), locale);
}

QSize PlaylistRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QFontMetrics metrics(option.font);
    size.setHeight(std::max(size.height(), metrics.ascent() + metrics.descent() + 2 * kRowPadding));
    return size;
}
