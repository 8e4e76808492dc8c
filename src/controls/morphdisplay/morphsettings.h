#pragma once

#include "controls/morphdisplay/morphpicture.h"

#include <QString>
#include <QtGlobal>

// Every persisted property of the seven-segment display with its default, in the
// alphabetical order in which they are saved. Nothing is range-checked: values are kept
// as given and the drawing code copes with whatever it finds. Lengths are pixels of the
// display's surface; colours are 0x00BBGGRR (top bit set: a system colour).
struct MorphSettings
{
    float backAngle = 90;              // degrees, counter-clockwise from left-to-right
    quint32 backColor1 = 0x00000000;
    quint32 backColor2 = 0x00000000;
    bool backMiddleOut = true;         // colour 1 to 2 and back to 1
    quint32 borderColor = 0x00FF0000;
    qint16 borderWidth = 1;
    quint32 burnInColor = 0x00505000;    // unlit segments, value not negative
    quint32 burnInColorNeg = 0x00505000; // unlit segments, value negative
    qint32 curveBottomLeft = 0;        // corner radii of the outline
    qint32 curveBottomRight = 0;
    qint32 curveTopLeft = 0;
    qint32 curveTopRight = 0;
    qint32 decimalSeparator = 1;       // 0 comma, 1 period
    qint32 interDigitGap = 6;
    qint32 interDigitGapExp = 2;
    qint32 interSegmentGap = 0;
    qint32 interSegmentGapExp = 0;
    qint32 numDigits = 20;             // 1..50 main cells (a host limit)
    qint32 numDigitsExp = 4;           // 0..5 exponent cells (a host limit)
    MorphPicture picture;
    qint32 pictureMode = 0;            // 0 regular, 1 stretched, 2 tiled
    float seg3DAngle = 90;             // degrees; kept, never drawn with
    quint32 seg3DColor1 = 0x00000000;  // edges of 3D segments
    quint32 seg3DColor2 = 0x00C0C0C0;  // centre of 3D segments
    bool seg3DMiddleOut = true;
    qint32 segmentFillStyle = 1;       // 0 outline, 1 solid, 2 3D
    qint32 segmentHeight = 8;          // long side of a main segment
    qint32 segmentHeightExp = 6;
    quint32 segmentLitColor = 0x00FFFF00;
    quint32 segmentLitColorNeg = 0x00FFFF00;
    qint32 segmentStyle = 2;           // 0 hexagonal, 1 trapezoidal, 2 rectangular
    qint32 segmentStyleExp = 2;
    qint32 segmentWidth = 3;           // thickness; also the point, colon and separator size
    qint32 segmentWidthExp = 3;
    bool showBurnIn = true;
    bool showExponent = true;
    bool showThousandsSeparator = false;
    qint32 theme = 5;                  // last preset applied
    qint32 thousandsGrouping = 3;      // digits per group
    qint32 thousandsSeparator = 0;     // 0 comma, 1 period
    QString value = QStringLiteral("1234567890");
    qint32 xOffset = 5;                // from the inner edge of the left border
    qint32 xOffsetExp = 355;
    qint32 yOffset = 5;                // from the top edge, border not added
    qint32 yOffsetExp = 5;
};
