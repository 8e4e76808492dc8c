#include "jukebox/playlistbox.h"

#include "jukebox/listscrollextent.h"
#include "jukebox/playlistmodel.h"
#include "jukebox/playlistrowdelegate.h"

#include <QEvent>
#include <QSet>
#include <algorithm>

PlaylistBox::PlaylistBox(QWidget *parent)
    : QListView(parent), model_(new PlaylistModel(this))
{
    extent_ = new ListScrollExtent(this);
    setObjectName(QStringLiteral("Playlist"));
    setAccessibleName(QStringLiteral("Playlist"));
    setModel(model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every row is one line of the same font: laying out a long list then costs nothing per
    // entry, and the widths come from the extent, not from measuring each row.
    setUniformItemSizes(true);
    setItemDelegate(new PlaylistRowDelegate(this));
    connect(extent_, &ListScrollExtent::measured, this, &PlaylistBox::updateGeometries);
}

QStringList PlaylistBox::entries() const { return model_->entries(); }

QString PlaylistBox::entry(int index) const { return model_->entry(index); }

int PlaylistBox::count() const { return model_->rowCount(); }

void PlaylistBox::appendEntries(const QStringList &entries) { model_->insert(count(), entries); }

void PlaylistBox::insertEntries(int index, const QStringList &entries) { model_->insert(index, entries); }

void PlaylistBox::removeEntry(int index) { model_->remove(index); }

void PlaylistBox::clear() { model_->replace({}); }

void PlaylistBox::setCurrentRow(int index)
{
    selectionModel()->setCurrentIndex(model_->index(index, 0), QItemSelectionModel::ClearAndSelect);
}

void PlaylistBox::select(int index)
{
    if (index < 0 || index >= count()) {
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(index);
    scrollTo(model_->index(index, 0));
}

QRect PlaylistBox::entryRect(int index) const { return visualRect(model_->index(index, 0)); }

void PlaylistBox::removeDuplicates()
{
    const QStringList &all = model_->entries();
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
    model_->replace(kept);
    select(newSelected);
}

void PlaylistBox::horizental() { extent_->measure(); }

int PlaylistBox::horizontalExtent() const { return extent_->extent(); }

bool PlaylistBox::measuring() const { return extent_->measuring(); }

void PlaylistBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange && extent_)
        extent_->fontChanged();
    QListView::changeEvent(event);
}

void PlaylistBox::updateGeometries()
{
    if (!extent_) {
        QListView::updateGeometries();
        return;
    }
    extent_->updateGeometries([this] {
        // Rows laid out at one size make the view's own content width that of one row. It
        // takes the measured extent instead, so the range the view sets agrees with the bar's
        // (a scroll is not cut back to the start) and every row reaches as far as the widest.
        if (extent_->extent() > 0)
            resizeContents(extent_->extent(), contentsSize().height());
        QListView::updateGeometries();
    });
}
