#pragma once

#include <QtGlobal>

// What the time-travel sequence shows besides the state's values: the panel implements it.
class TravelView
{
public:
    virtual ~TravelView() = default;

    // The speed display (MorphDisplay10), written at each count step only: a new trip sets
    // the counter to 0 but the display keeps its number until the first step.
    virtual void showSpeed(qint16 speed) = 0;
    // The red button hides the album-art frame.
    virtual void hideAlbumArt() = 0;
};
