#pragma once

#include <QColor>
#include <QString>

// What the search controllers need of the search panel; the panel implements it, tests
// use a double.
class SearchView
{
public:
    virtual ~SearchView() = default;

    virtual QString chosenDrive() const = 0; // Drive2's mount point; "" when none is chosen
    // Whether Drive2's choice is a folder listed before the drives (the user's music), which
    // need not be a mount point of its own.
    virtual bool chosenIsFolder() const { return false; }
    virtual QString fileType() const = 0;    // Combo3's text, "mp3"
    // On: the busy pointer, "Search" disabled and captioned "SEARCHING". Off: back again.
    virtual void setSearching(bool on) = 0;
    virtual QString status() const = 0; // Label26
    virtual void setStatus(const QString &text) = 0;
    virtual void setStatusColor(const QColor &color) = 0;
    virtual int selectedRow() const = 0; // the results model's row; -1 for none
    virtual void showStopButton() = 0;   // Command43
    virtual void hidePanel() = 0;        // Frame7
    virtual void showSortIndicator(int column, Qt::SortOrder order) = 0;
};
