/*
 * Rescales both columns on every resize to their share of the design width.
 */
#include "dj/decktracklist.h"

#include <QHeaderView>

namespace {
constexpr double kListTwips = 3735;
constexpr double kColumnTwips[2] = {1900, 1440};
} // namespace

DeckTrackList::DeckTrackList(QWidget *parent) : QTreeWidget(parent)
{
    header()->setStretchLastSection(false);
}

void DeckTrackList::resizeEvent(QResizeEvent *event)
{
    QTreeWidget::resizeEvent(event);
    // Example: at 747 pixels wide, Song gets 380 and Artist 288.
    for (int column = 0; column < 2; ++column)
        setColumnWidth(column, int(width() * kColumnTwips[column] / kListTwips));
}
