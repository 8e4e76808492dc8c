#pragma once

#include "controls/morphdisplay/pixelregion.h"

#include <QChar>
#include <QPoint>
#include <QSize>

#include <array>
#include <vector>

// The geometry of a seven-segment digit: the segment patterns, which pattern a character
// shows, the size of a digit cell, where each segment sits in it, and the ten shapes a
// row of cells is drawn with. Segments are numbered 1 top, 2 upper right, 3 lower right,
// 4 bottom, 5 lower left, 6 upper left, 7 middle (index 0..6 here).
class MorphSegments
{
public:
    enum Shape
    {
        VerticalHexagon = 0,
        HorizontalHexagon = 1,
        TopTrapezoid = 2,
        RightTrapezoid = 3,
        BottomTrapezoid = 4,
        LeftTrapezoid = 5,
        VerticalRect = 6,
        HorizontalRect = 7,
        DecimalPoint = 8,        // also the colon dots
        ThousandsSeparator = 9,
        ShapeCount = 10,
    };

    enum class Style
    {
        Hexagonal = 0,
        Trapezoidal = 1,
        Rectangular = 2,
    };

    struct Placement
    {
        Shape shape;
        QPoint origin; // relative to the cell's top left
    };

    // The shapes of one row (main or exponent) and their one-pixel frames.
    struct ShapeSet
    {
        std::array<PixelRegion, ShapeCount> fill;
        std::array<PixelRegion, ShapeCount> frame;
    };

    static constexpr int kPatternCount = 19;
    static constexpr int kBlank = 10;

    // "1111110" for 0 and so on: one character per segment, '1' lit.
    static const char *pattern(int index);
    // The pattern a character of the upper-cased text shows; -1 for none (a blank when
    // burn-in is off shows only the background).
    static int patternIndex(QChar c, bool showBurnIn);

    // 0 hexagonal, 1 trapezoidal, anything else rectangular.
    static Style style(int stored);
    static QSize cellSize(Style style, int h, int w, int gap);
    static std::array<Placement, 7> placements(Style style, int h, int w, int gap);

    static std::vector<QPoint> hexagon(int width, int height);
    static std::vector<QPoint> trapezoid(Shape shape, int h, int w);
    static std::vector<QPoint> comma(int h, int w, int yOffset);

    // The ten shapes for segment height h, thickness w and the row's Y offset (which the
    // comma counts in its own height); separators 1 are periods, anything else commas.
    static ShapeSet build(int h, int w, int yOffset, int decimalSeparator,
                          int thousandsSeparator);

    // Lengths are kept within a range where no arithmetic on them can overflow.
    static int clampLength(qint64 v);
};
