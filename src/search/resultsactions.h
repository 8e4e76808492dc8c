#pragma once

#include <QString>

class SearchController;
class SearchHost;
class SearchView;

// What the user does with the rows: sort them, play one on the second player, add it to
// the playlist, stop it, leave the panel.
class ResultsActions
{
public:
    ResultsActions(SearchView &view, SearchHost &host, SearchController &search);

    void columnClick(int column); // LstV1_ColumnClick; 0 is "Filename"
    void doubleClick();           // LstV1_DblClick
    void add();                   // Command39, "ADD"
    void stop();                  // Command43, "STOP"
    void exit();                  // Command40, "EXIT"

private:
    QString selectedPath() const; // "" when no row is selected

    SearchView &view_;
    SearchHost &host_;
    SearchController &search_;
};
