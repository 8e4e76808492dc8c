#pragma once

#include <QStyledItemDelegate>

// Draws each playlist entry on one line of its own: a control character (a line break in
// a file name) shows as a visible sign, and every row is as tall as the font's whole
// ascent and descent plus a pixel each side, so accents and descenders never touch. The
// entry itself is never changed.
class PlaylistRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The text a row shows for `entry`.
    static QString shown(const QString &entry);

    QString displayText(const QVariant &value, const QLocale &locale) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
