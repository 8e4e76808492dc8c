#pragma once

#include <QHash>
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

    // Sets the horizontal scroll extent to the widest entry plus a scroll bar's width.
    void horizental();
    int horizontalExtent() const { return extent_; } // pixels; 0 offers no scroll bar

protected:
    void updateGeometries() override;
    void changeEvent(QEvent *event) override;

private:
    int extent_ = 0;
    // Text widths in the current font: a click re-measures only entries it has not seen.
    QHash<QString, int> widths_;
};
