#include "jukebox/listscrollextent.h"

#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QLocale>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace {
// A list this long is measured at once (a few milliseconds); a longer one in slices.
constexpr int kMeasureAtOnce = 5000;
// Time given to one slice, so a frame is never missed for it.
constexpr qint64 kSliceNs = 8'000'000;
} // namespace

ListScrollExtent::ListScrollExtent(QAbstractItemView *view) : QObject(view), view_(view)
{
    view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // until an extent is measured
}

void ListScrollExtent::measure()
{
    if (measuring()) {
        measureAgain_ = true;
        return;
    }
    const int count = view_->model()->rowCount();
    if (widths_.size() > 2 * count + 1000)
        widths_.clear(); // mostly entries that have left the list
    next_ = 0;
    widest_ = 0;
    if (count <= kMeasureAtOnce)
        measureSlice();
    else
        QTimer::singleShot(0, this, &ListScrollExtent::measureSlice);
}

void ListScrollExtent::measureSlice()
{
    const QAbstractItemModel *model = view_->model();
    const auto *delegate = qobject_cast<const QStyledItemDelegate *>(view_->itemDelegate());
    const int scrollBarWidth = view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_);
    const QFontMetrics metrics(view_->font());
    const QLocale locale = view_->locale();
    const int count = model->rowCount();
    const bool atOnce = count <= kMeasureAtOnce;
    QElapsedTimer slice;
    slice.start();
    int row = std::min(next_, count);
    for (; row < count; ++row) {
        if (!atOnce && (row & 255) == 0 && slice.nsecsElapsed() > kSliceNs)
            break;
        const QVariant value = model->index(row, 0).data(Qt::DisplayRole);
        const QString text = value.toString();
        auto it = widths_.constFind(text);
        if (it == widths_.constEnd()) {
            const QString shown = delegate ? delegate->displayText(value, locale) : text;
            it = widths_.insert(text, metrics.horizontalAdvance(shown));
        }
        widest_ = std::max(widest_, *it + scrollBarWidth);
    }
    if (row < count) {
        next_ = row;
        QTimer::singleShot(0, this, &ListScrollExtent::measureSlice);
        return;
    }
    next_ = -1;
    extent_ = widest_;
    Q_EMIT measured();
    if (std::exchange(measureAgain_, false))
        measure();
}

void ListScrollExtent::fontChanged()
{
    widths_.clear();
    if (measuring())
        measureAgain_ = true; // what was measured in the old font does not count
}

void ListScrollExtent::updateGeometries(const std::function<void()> &baseUpdate)
{
    // The bar shows by the measured extent alone: "as needed" let the view's own content
    // width and the extent take turns showing and hiding it, each turn laying out again.
    QWidget *viewport = view_->viewport();
    const Qt::ScrollBarPolicy policy =
        extent_ > viewport->width() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (view_->horizontalScrollBarPolicy() != policy)
        view_->setHorizontalScrollBarPolicy(policy);
    baseUpdate();
    QScrollBar *bar = view_->horizontalScrollBar();
    bar->setRange(0, std::max(0, extent_ - viewport->width()));
    bar->setPageStep(viewport->width());
}
