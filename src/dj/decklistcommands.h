#pragma once

#include "dj/decktrack.h"
#include "platform/filereads.h"

#include <QString>

class Dialogs;
class DjMixer;

// "Add file" and "Add Dir" of both decks: each remembers its deck as the add target and
// adds what the user picks to that deck's list. Both dialogs open in the folder used last
// by either, for as long as the program runs. The folder listing and the tags are read on
// a worker (a folder on a hung mount never holds the window); the rows come in when the
// read ends, in the order the adds were asked.
class DeckListCommands
{
public:
    DeckListCommands(DjMixer &mixer, Dialogs &dialogs);

    void addFile(int deck);
    void addFolder(int deck);
    int addTarget() const { return addTarget_; }

    // The row a file gives: its tag's song and artist (or those its name gives).
    static DeckTrack trackOf(const QString &path);

private:
    DjMixer &mixer_;
    Dialogs &dialogs_;
    int addTarget_ = 0; // the deck of the add button pressed last; 0 before any
    QString lastFolder_; // of the last file or folder added; empty before any
    FileReads reads_;
};
