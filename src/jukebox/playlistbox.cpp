#include "jukebox/playlistbox.h"

#include "jukebox/playlistrowdelegate.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <algorithm>
#include <utility>

PlaylistBox::PlaylistBox(QWidget *parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("Playlist"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // until an extent is measured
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

namespace {
// A list this long is measured at once (a few milliseconds); a longer one in slices.
constexpr int kMeasureAtOnce = 5000;
// Time given to one slice, so a frame is never missed for it.
constexpr qint64 kSliceNs = 8'000'000;
} // namespace

void PlaylistBox::horizental()
{
    if (measuring()) {
        measureAgain_ = true;
        return;
    }
    if (widths_.size() > 2 * count() + 1000)
        widths_.clear(); // mostly entries that have left the list
    measureNext_ = 0;
    measureWidest_ = 0;
    if (count() <= kMeasureAtOnce)
        measureSlice();
    else
        QTimer::singleShot(0, this, &PlaylistBox::measureSlice);
}

void PlaylistBox::measureSlice()
{
    const int scrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QFontMetrics metrics(font());
    const bool atOnce = count() <= kMeasureAtOnce;
    QElapsedTimer slice;
    slice.start();
    int i = std::min(measureNext_, count());
    for (; i < count(); ++i) {
        if (!atOnce && (i & 255) == 0 && slice.nsecsElapsed() > kSliceNs)
            break;
        const QString text = item(i)->text();
        auto it = widths_.constFind(text);
        if (it == widths_.constEnd())
            it = widths_.insert(text, metrics.horizontalAdvance(PlaylistRowDelegate::shown(text)));
        measureWidest_ = std::max(measureWidest_, *it + scrollBarWidth);
    }
    if (i < count()) {
        measureNext_ = i;
        QTimer::singleShot(0, this, &PlaylistBox::measureSlice);
        return;
    }
    measureNext_ = -1;
    extent_ = measureWidest_;
    updateGeometries();
    if (std::exchange(measureAgain_, false))
        horizental();
}

void PlaylistBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        widths_.clear();
        if (measuring())
            measureAgain_ = true; // what was measured in the old font does not count
    }
    QListWidget::changeEvent(event);
}

void PlaylistBox::updateGeometries()
{
    // The bar shows by the measured extent alone: "as needed" let the view's own content
    // width and the extent take turns showing and hiding it, each turn laying out again.
    const Qt::ScrollBarPolicy policy =
        extent_ > viewport()->width() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (horizontalScrollBarPolicy() != policy)
        setHorizontalScrollBarPolicy(policy);
    QListWidget::updateGeometries();
    // The scroll range follows the measured extent, not the view's own content width.
    QScrollBar *bar = horizontalScrollBar();
    bar->setRange(0, std::max(0, extent_ - viewport()->width()));
    bar->setPageStep(viewport()->width());
}
