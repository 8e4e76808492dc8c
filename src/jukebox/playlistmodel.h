#pragma once

#include <QAbstractListModel>
#include <QStringList>

// The playlist's entries as one list of texts, kept exactly as added. A view shows them
// without an object per entry, so a list of hundreds of thousands loads at once.
class PlaylistModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    const QStringList &entries() const { return entries_; }
    QString entry(int row) const { return entries_.value(row); } // "" outside the list

    void insert(int row, const QStringList &entries); // row is clamped into 0..count
    void remove(int row);                              // a row outside the list is ignored
    void replace(const QStringList &entries);          // one reset, not a change per row

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QStringList entries_;
};
