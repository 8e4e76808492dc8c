/*
 * Lets the base delegate fill the cell's options, then elides in the middle.
 */
#include "search/middleelidedelegate.h"

void MiddleElideDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->textElideMode = Qt::ElideMiddle;
}
