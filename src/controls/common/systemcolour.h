#pragma once

#include <QRgb>
#include <QtGlobal>

// Stored colours are 0x00BBGGRR; a value with the top bit set names a system colour by
// the index in its low byte, resolved against the application's palette. A reference
// that names no known colour is used as 0xFFFFFFFF, i.e. white.
class SystemColour
{
public:
    static QRgb translate(quint32 stored);
};
