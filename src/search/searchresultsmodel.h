#pragma once

#include "search/foundfile.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QIcon>
#include <vector>

// The rows of the results list `LstV1` and its sort state. The sort state belongs to the
// list, not to a search: it survives every new set of rows, which are sorted the same way
// as soon as they arrive.
class SearchResultsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Filename, Artist, Title, Path, FileSize, ColumnCount };

    explicit SearchResultsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void setRows(std::vector<FoundFile> rows);
    void clear();
    const FoundFile &row(int row) const { return rows_[size_t(row)]; }

    // A click on a column header: that column, the order flipped (one order for the
    // whole list, so the very first click sorts descending), sorting on.
    void clickColumn(int column);
    int sortColumn() const { return sortColumn_; }
    Qt::SortOrder sortOrder() const { return sortOrder_; }
    bool sorted() const { return sorted_; }

    QString text(int row, int column) const;

private:
    std::vector<size_t> sortRows(); // the new order as old row numbers

    std::vector<FoundFile> rows_;
    int sortColumn_ = Filename;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    bool sorted_ = false;
    QCollator collator_; // the locale's text order
    QIcon rowIcon_;      // ImageList1's first picture, shared by every row
};
