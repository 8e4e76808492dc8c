#pragma once

#include <QStyledItemDelegate>

// Draws a cell too long for its column with its middle left out, so both ends stay: the
// drive and the last folders of a path.
class MiddleElideDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
