#pragma once

#include "jukebox/jukebox.h"

// Playing the playlist through the jukebox player.
class Transport
{
public:
    explicit Transport(const Jukebox &jukebox) : j_(jukebox) {}

    void next();                // Command21
    void back();                // Command12
    void playEntry(int row);    // a double click on an entry

    // Moving the selection from code acts like a click on the list.
    void selectFromCode(int row);

private:
    void playSelected();

    Jukebox j_;
};
