#pragma once

#include <QString>

// One row of a deck's track list.
struct DeckTrack
{
    QString song;   // at most 30 characters, no outer blanks
    QString artist; // likewise
    QString path;   // exactly as it was added
};
