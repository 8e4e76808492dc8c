/*
 * A list box of file paths that keeps its horizontal scroll bar on a ListScrollExtent. The extent
 * is measured again on each mouse press and is cleared on a font change. Each finished measurement
 * lays the view out again through updateGeometries. Pressing, moving or releasing the pointer sets
 * the tool tip to the current entry's text.
 */
#include "jukebox/musicfilelist.h"

#include "jukebox/listscrollextent.h"

#include <QEvent>

MusicFileList::MusicFileList(QWidget *parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("lstFiles"));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setTextElideMode(Qt::ElideNone); // long paths are scrolled into view, not cut short
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    extent_ = new ListScrollExtent(this);
    // Each finished pass lays the view out again, so the bar's policy and range follow the new
    // extent.
    connect(extent_, &ListScrollExtent::measured, this, &MusicFileList::updateGeometries);
}

QStringList MusicFileList::selectedEntries() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        if (item(i)->isSelected())
            out << item(i)->text();
    return out;
}

void MusicFileList::horizental1() { extent_->measure(); }

int MusicFileList::horizontalExtent() const { return extent_->extent(); }

void MusicFileList::updateGeometries()
{
    // extent_ is still null while the constructor runs. The ListScrollExtent constructor itself
    // changes scroll settings on the view, which may lay it out before extent_ is assigned.
    if (!extent_) {
        QListWidget::updateGeometries();
        return;
    }
    extent_->updateGeometries([this] { QListWidget::updateGeometries(); });
}

void MusicFileList::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange && extent_)
        extent_->fontChanged();
    QListWidget::changeEvent(event);
}

void MusicFileList::showCurrentAsTip()
{
    const QListWidgetItem *current = currentItem();
    setToolTip(current ? current->text() : QString());
}

void MusicFileList::mousePressEvent(QMouseEvent *event)
{
    QListWidget::mousePressEvent(event);
    showCurrentAsTip();
    // Called after the base press, so the current item has already moved before the tip and extent
    // update.
    horizental1();
}

void MusicFileList::mouseMoveEvent(QMouseEvent *event)
{
    QListWidget::mouseMoveEvent(event);
    showCurrentAsTip();
}

void MusicFileList::mouseReleaseEvent(QMouseEvent *event)
{
    QListWidget::mouseReleaseEvent(event);
    showCurrentAsTip();
}
