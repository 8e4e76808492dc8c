#pragma once

#include "jukebox/jukebox.h"

#include <QString>

// "HELP": the spoken instructions through the jukebox player, in place of the track.
// The selection stays, so the continuous or shuffle step goes on from it when they end.
class SpokenHelp
{
public:
    explicit SpokenHelp(const Jukebox &jukebox) : j_(jukebox) {}

    void play(); // Command34

    static QString path(); // the instructions in the program folder

private:
    Jukebox j_;
};
