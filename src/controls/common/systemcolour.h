#pragma once

#include <QRgb>
#include <QtGlobal>

class QPalette;

// Stored colours are 0x00BBGGRR; a value with the top bit set names a system colour by
// the index in its low byte, resolved against a palette. A reference that names no known
// colour is used as 0xFFFFFFFF, i.e. white. One map for every control that stores colours.
class SystemColour
{
public:
    static constexpr quint32 ButtonFace = 0x8000000F;

    // Against the application's palette.
    static QRgb translate(quint32 stored);
    // Against a widget's own palette.
    static QRgb translate(quint32 stored, const QPalette &palette);
};
