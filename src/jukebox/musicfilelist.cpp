#include "jukebox/musicfilelist.h"

#include <QScrollBar>
#include <QStyle>
#include <algorithm>

MusicFileList::MusicFileList(QWidget *parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("lstFiles"));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // until an extent is measured
    setTextElideMode(Qt::ElideNone); // long paths are scrolled into view, not cut short
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

QStringList MusicFileList::selectedEntries() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        if (item(i)->isSelected())
            out << item(i)->text();
    return out;
}

void MusicFileList::horizental1()
{
    const int scrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QFontMetrics metrics(font());
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(item(i)->text()) + scrollBarWidth);
    extent_ = widest;
    updateGeometries();
    // The bar is only offered when the widest entry does not fit.
    setHorizontalScrollBarPolicy(extent_ > viewport()->width() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void MusicFileList::updateGeometries()
{
    QListWidget::updateGeometries();
    // The scroll range follows the measured extent, not the view's own content width.
    QScrollBar *bar = horizontalScrollBar();
    bar->setRange(0, std::max(0, extent_ - viewport()->width()));
    bar->setPageStep(viewport()->width());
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
