#pragma once

#include <QtGlobal>

// The meter's saved properties with the defaults they take when absent. Colours are
// 0x00BBGGRR (top bit set: a system colour); lengths between the dials are twips.
struct MeterSettings
{
    qint32 style = 0;                    // 0..3 a dial pair; anything else shows none
    quint32 needleColor = 0x00000000;    // both needles of the current style
    qint16 needleWidth = 1;              // pixels of the dial picture
    quint32 backColor = 0x8000000F;      // button face
    qint32 separation = 0;               // twips between the dials
    qint32 orientation = 0;              // 0 side by side, else the left dial above
    quint32 meter3BackColor = 0x8000000F; // corners around the round dials of style 2
};
