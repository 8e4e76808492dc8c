#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

class QAbstractItemView;

// The horizontal scroll extent of a list box: its widest entry as the rows show it, plus a
// scroll bar's width. A long list is measured in slices between events, so the window never
// waits for it; the extent changes once the last slice is done. The list's horizontal bar
// follows this extent alone, never the view's own content width.
class ListScrollExtent : public QObject
{
    Q_OBJECT
public:
    explicit ListScrollExtent(QAbstractItemView *view);

    void measure();
    int extent() const { return extent_; } // pixels; 0 offers no scroll bar
    bool measuring() const { return next_ >= 0; }

    // The view's updateGeometries: shows or hides the bar first, then lays out with
    // `baseUpdate` (the base class's), then sets the bar's range from the extent.
    void updateGeometries(const std::function<void()> &baseUpdate);
    // The view's font changed: widths measured in the old font no longer count.
    void fontChanged();

Q_SIGNALS:
    void measured(); // a pass has ended; the view lays out again

private:
    void measureSlice();

    QAbstractItemView *view_;
    int extent_ = 0;
    int next_ = -1;            // the next row to measure; -1 when no pass runs
    int widest_ = 0;           // pixels, of the pass under way
    bool measureAgain_ = false; // asked again during a pass: the list may have changed
    // Widths of entries as shown, in the current font: a new pass measures only entries
    // it has not seen.
    QHash<QString, int> widths_;
};
