#pragma once

#include <QHash>
#include <QTimer>
#include <QListWidget>
#include <QStringList>

// The `Playlist` list box: the ordered entries of the jukebox and its one selection
// (the current position; -1 for none). Entries are kept exactly as added.
class PlaylistBox : public QListWidget
{
    Q_OBJECT
public:
    explicit PlaylistBox(QWidget *parent = nullptr);

    QStringList entries() const;
    QString entry(int index) const; // "" outside the list
    void appendEntries(const QStringList &entries);
    void removeEntry(int index);

    int selectedIndex() const { return currentRow(); }
    void select(int index); // -1 clears the selection

    // Removes later repetitions (exact, case-sensitive), keeping first occurrences in
    // order. The selected entry stays selected unless it was itself a repetition.
    void removeDuplicates();

    // Sets the horizontal scroll extent to the widest entry plus a scroll bar's width. A long
    // list is measured in slices between events, so the window never waits for it; the
    // extent changes once the last slice is done.
    void horizental();
    int horizontalExtent() const { return extent_; } // pixels; 0 offers no scroll bar
    bool measuring() const { return measureNext_ >= 0; }

protected:
    void updateGeometries() override;
    void changeEvent(QEvent *event) override;

private:
    void measureSlice();

    int extent_ = 0;
    int measureNext_ = -1;    // the next entry to measure; -1 when no pass runs
    int measureWidest_ = 0;   // pixels, of the pass under way
    bool measureAgain_ = false; // asked again during a pass: the list may have changed
    // Text widths in the current font: a click re-measures only entries it has not seen.
    QHash<QString, int> widths_;
};
