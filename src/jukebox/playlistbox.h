#pragma once

#include <QListView>
#include <QStringList>

class ListScrollExtent;
class PlaylistModel;

// The `Playlist` list box: the ordered entries of the jukebox and its one selection
// (the current position; -1 for none). Entries are kept exactly as added. The entries live
// in one list of texts, not an object each, so a list of hundreds of thousands shows at once.
class PlaylistBox : public QListView
{
    Q_OBJECT
public:
    explicit PlaylistBox(QWidget *parent = nullptr);

    QStringList entries() const;
    QString entry(int index) const; // "" outside the list
    int count() const;
    void appendEntries(const QStringList &entries);
    void insertEntries(int index, const QStringList &entries); // index is clamped into 0..count
    void removeEntry(int index);
    void clear();

    int currentRow() const { return currentIndex().row(); } // -1 for none
    void setCurrentRow(int index); // selects it alone; -1 clears the selection
    int selectedIndex() const { return currentRow(); }
    void select(int index); // as setCurrentRow, and scrolls it into view

    // The rectangle of an entry's row in the viewport; empty outside the list.
    QRect entryRect(int index) const;

    // Removes later repetitions (exact, case-sensitive), keeping first occurrences in
    // order. The selected entry stays selected unless it was itself a repetition.
    void removeDuplicates();

    // Sets the horizontal scroll extent to the widest entry plus a scroll bar's width. A long
    // list is measured in slices between events, so the window never waits for it; the
    // extent changes once the last slice is done.
    void horizental();
    int horizontalExtent() const; // pixels; 0 offers no scroll bar
    bool measuring() const;

protected:
    void updateGeometries() override;
    void changeEvent(QEvent *event) override;

private:
    PlaylistModel *model_;
    ListScrollExtent *extent_ = nullptr; // null only while it is being made
};
