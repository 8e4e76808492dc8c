/*
 * A flat table model over a vector of FoundFile with five columns; text() formats each cell from
 * its row on demand. clickColumn() flips the order, sorts the vector in place and remaps
 * persistent indexes, so the selection follows its row. Once any column has been clicked,
 * setRows() applies that sort to every new set of rows. The row icon is drawn once at construction
 * and shown only in the Filename column, and File Size is right-aligned.
 */
#include "search/searchresultsmodel.h"

#include "platform/filenames.h"
#include "search/searchfields.h"
#include "search/searchicons.h"

#include <algorithm>
#include <numeric>

namespace {

const char *const kHeaders[SearchResultsModel::ColumnCount] = {"Filename", "Artist", "Title", "Path", "File Size"};

} // namespace

SearchResultsModel::SearchResultsModel(QObject *parent)
    : QAbstractTableModel(parent), rowIcon_(QPixmap(searchIcon(SearchIcon::K1)))
{
}

int SearchResultsModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent has no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

int SearchResultsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QString SearchResultsModel::text(int row, int column) const
{
    // No range check here; data() checks before calling, and sortRows() passes only rows within
    // rows_.
    const FoundFile &f = rows_[size_t(row)];
    switch (column) {
    case Filename: return FileNames::forDisplay(f.name);
    case Artist: return f.artist;
    case Title: return f.title;
    case Path: return FileNames::forDisplay(f.folder);
    case FileSize: return SearchFields::sizeText(f.size);
    default: return {};
    }
}

QVariant SearchResultsModel::data(const QModelIndex &index, int role) const
{
    // Stale indexes past the end, for example after clear(), get an empty value.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return text(index.row(), index.column());
    case Qt::DecorationRole:
        return index.column() == Filename ? QVariant(rowIcon_) : QVariant();
    case Qt::TextAlignmentRole:
        return index.column() == FileSize ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    default:
        return {};
    }
}

QVariant SearchResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal sections 0 to 4 have captions; row headers are empty.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return QString::fromLatin1(kHeaders[section]);
    return {};
}

void SearchResultsModel::setRows(std::vector<FoundFile> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    // New rows keep the last chosen column and order.
    if (sorted_)
        sortRows();
    endResetModel();
}

// Clearing is an empty setRows(), so views see a full reset.
void SearchResultsModel::clear() { setRows({}); }

void SearchResultsModel::clickColumn(int column)
{
    if (column < 0 || column >= ColumnCount)
        return;
    sortColumn_ = column;
    // The order flips on every click, whichever column is clicked: Title ascending followed by a
    // click on Artist gives Artist descending.
    sortOrder_ = sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    sorted_ = true;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // For example, order {2, 0, 1} means new row 0 was old row 2, so moved becomes {1, 2, 0}, and
    // a persistent index on old row 0 moves to row 1.
    const std::vector<size_t> order = sortRows(); // new row -> old row
    std::vector<int> moved(order.size());         // old row -> new row
    for (size_t r = 0; r < order.size(); ++r)
        moved[order[r]] = int(r);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &i : before)
        after << index(moved[size_t(i.row())], i.column());
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

std::vector<size_t> SearchResultsModel::sortRows()
{
    std::vector<size_t> order(rows_.size());
    // The sort starts from the identity 0..n-1 and permutes indexes, not the rows themselves.
    std::iota(order.begin(), order.end(), size_t(0));
    const bool descending = sortOrder_ == Qt::DescendingOrder;
    if (sortColumn_ == FileSize) {
        // By the size in bytes: "10.50 MB" after "2.00 MB" going up.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            // stable_sort keeps rows of equal size in their previous order.
            return descending ? rows_[a].size > rows_[b].size : rows_[a].size < rows_[b].size;
        });
    } else {
        // A key per row once, then byte-wise comparisons: far cheaper than collating
        // every pair again.
        std::vector<QCollatorSortKey> keys;
        keys.reserve(rows_.size());
        for (size_t r = 0; r < rows_.size(); ++r)
            keys.push_back(collator_.sortKey(text(int(r), sortColumn_)));
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const int c = keys[a].compare(keys[b]);
            return descending ? c > 0 : c < 0;
        });
    }
    std::vector<FoundFile> sortedRows;
    sortedRows.reserve(rows_.size());
    // Rows are moved out in the new order, and the permutation is returned for remapping
    // persistent indexes.
    for (size_t r : order)
        sortedRows.push_back(std::move(rows_[r]));
    rows_ = std::move(sortedRows);
    return order;
}
