#include "jukebox/playlistbox.h"

#include "jukebox/playlistrowdelegate.h"

#include <QEvent>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <algorithm>

PlaylistBox::PlaylistBox(QWidget *parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("Playlist"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setLayoutMode(QListView::Batched); // a large playlist appears at once and lays out in steps
    setItemDelegate(new PlaylistRowDelegate(this));
}

QStringList PlaylistBox::entries() const
{
    QStringList out;
    out.reserve(count());
    for (int i = 0; i < count(); ++i)
        out << item(i)->text();
    return out;
}

QString PlaylistBox::entry(int index) const
{
    const QListWidgetItem *it = item(index);
    return it ? it->text() : QString();
}

void PlaylistBox::appendEntries(const QStringList &entries) { addItems(entries); }

void PlaylistBox::removeEntry(int index) { delete takeItem(index); }

void PlaylistBox::select(int index)
{
    if (index < 0 || index >= count()) {
        setCurrentRow(-1);
        clearSelection();
        return;
    }
    setCurrentRow(index);
    scrollToItem(item(index));
}

void PlaylistBox::removeDuplicates()
{
    const QStringList all = entries();
    QSet<QString> seen;
    seen.reserve(all.size());
    QStringList kept;
    kept.reserve(all.size());
    const int selected = selectedIndex();
    int newSelected = -1;
    for (int i = 0; i < all.size(); ++i) {
        if (seen.contains(all[i]))
            continue;
        seen.insert(all[i]);
        if (i == selected)
            newSelected = int(kept.size());
        kept << all[i];
    }
    if (kept.size() == all.size())
        return;
    clear();
    addItems(kept);
    select(newSelected);
}

void PlaylistBox::horizental()
{
    const int scrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (widths_.size() > 2 * count() + 1000)
        widths_.clear(); // mostly entries that have left the list
    const QFontMetrics metrics(font());
    int widest = 0;
    for (int i = 0; i < count(); ++i) {
        const QString text = item(i)->text();
        auto it = widths_.constFind(text);
        if (it == widths_.constEnd())
            it = widths_.insert(text, metrics.horizontalAdvance(PlaylistRowDelegate::shown(text)));
        widest = std::max(widest, *it + scrollBarWidth);
    }
    extent_ = widest;
    updateGeometries();
}

void PlaylistBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        widths_.clear();
    QListWidget::changeEvent(event);
}

void PlaylistBox::updateGeometries()
{
    QListWidget::updateGeometries();
    // The scroll range follows the measured extent, not the view's own content width.
    QScrollBar *bar = horizontalScrollBar();
    bar->setRange(0, std::max(0, extent_ - viewport()->width()));
    bar->setPageStep(viewport()->width());
}
