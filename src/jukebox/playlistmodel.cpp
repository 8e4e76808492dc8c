/*
 * One QStringList backs a flat list model. Each change to it is wrapped in Qt's begin/end
 * notifications, so a view and any listener on the model see rows inserted, removed or reset.
 */
#include "jukebox/playlistmodel.h"

#include <algorithm>

void PlaylistModel::insert(int row, const QStringList &entries)
{
    if (entries.isEmpty())
        return;
    // Row -5 becomes 0 and row 99 on three entries becomes 3, an append; inserting two at row 1
    // announces rows 1 to 2.
    row = std::clamp(row, 0, int(entries_.size()));
    beginInsertRows({}, row, row + int(entries.size()) - 1);
    if (row == entries_.size())
        entries_.append(entries);
    else
        entries_ = entries_.mid(0, row) + entries + entries_.mid(row);
    endInsertRows();
}

void PlaylistModel::remove(int row)
{
    if (row < 0 || row >= entries_.size())
        return;
    beginRemoveRows({}, row, row);
    entries_.removeAt(row);
    endRemoveRows();
}

void PlaylistModel::replace(const QStringList &entries)
{
    beginResetModel();
    entries_ = entries;
    endResetModel();
}

int PlaylistModel::rowCount(const QModelIndex &parent) const
{
    // Flat list: only the invalid root has rows.
    return parent.isValid() ? 0 : int(entries_.size());
}

QVariant PlaylistModel::data(const QModelIndex &index, int role) const
{
    // Rejects an index from another model or one with a parent.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == Qt::DisplayRole)
        return entries_.at(index.row());
    return {};
}

Qt::ItemFlags PlaylistModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}
