#pragma once

#include <QString>

class Dialogs;
class DjMixer;

// "Add file" and "Add Dir" of both decks: each remembers its deck as the add target and
// adds what the user picks to that deck's list. Both dialogs open in the folder used last
// by either, for as long as the program runs.
class DeckListCommands
{
public:
    DeckListCommands(DjMixer &mixer, Dialogs &dialogs);

    void addFile(int deck);
    void addFolder(int deck);
    int addTarget() const { return addTarget_; }

private:
    DjMixer &mixer_;
    Dialogs &dialogs_;
    int addTarget_ = 0; // the deck of the add button pressed last; 0 before any
    QString lastFolder_; // of the last file or folder added; empty before any
};
