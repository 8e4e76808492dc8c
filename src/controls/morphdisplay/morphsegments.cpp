/*
 * Holds the fixed geometry of a seven-segment cell: a pattern table that patternIndex selects
 * into, the cell size and segment origins for each of three styles, and the outlines that build
 * turns into filled PixelRegions with their one-pixel frames. placements names each segment by a
 * Shape value, and build fills the ShapeSet at those same indices. Every function is static and
 * keeps no state.
 */
#include "controls/morphdisplay/morphsegments.h"

#include <algorithm>

namespace {

constexpr std::array<const char *, MorphSegments::kPatternCount> kPatterns{
    "1111110", // 0
    "0110000", // 1
    "1101101", // 2
    "1111001", // 3
    "0110011", // 4
    "1011011", // 5
    "1011111", // 6
    "1110000", // 7
    "1111111", // 8
    "1111011", // 9
    "0000000", // blank
    "0000001", // minus
    "1110111", // A
    "0011111", // b
    "1001110", // C
    "0111101", // d
    "1001111", // E
    "1000111", // F
    "1100111", // P
};

// A hexagon's thickness: at least 4 and even.
int hexThickness(int t)
{
    // Values below 4 become 4 and odd values are rounded down, so t / 2 is exact: 3 gives 4, 7
    // gives 6.
    t = std::max(t, 4);
    return t % 2 ? t - 1 : t;
}

} // namespace

int MorphSegments::clampLength(qint64 v)
{
    return int(std::clamp<qint64>(v, -16384, 16384));
}

const char *MorphSegments::pattern(int index)
{
    // An out-of-range index falls back to the blank pattern and never reads past the array.
    if (index < 0 || index >= kPatternCount)
        return kPatterns[kBlank];
    return kPatterns[std::size_t(index)];
}

int MorphSegments::patternIndex(QChar c, bool showBurnIn)
{
    const char16_t u = c.unicode();
    if (u == u' ')
        return showBurnIn ? kBlank : -1;
    if (u == u'-')
        return 11;
    // A to F map to 12..17, so 'C' gives 14; lower-case letters are not matched and fall through
    // to 0.
    if (u >= u'A' && u <= u'F')
        return 12 + (u - u'A');
    if (u == u'P')
        return 18;
    // Anything else is read as a number: a digit shows itself, the rest read as 0.
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    return 0;
}

MorphSegments::Style MorphSegments::style(int stored)
{
    if (stored == 0)
        return Style::Hexagonal;
    if (stored == 1)
        return Style::Trapezoidal;
    return Style::Rectangular;
}

// Worked sizes: hexagonal h 8, w 4, gap 0 gives 12 by 20; rectangular h 8, w 3, gap 0 gives 11 by
// 21.
QSize MorphSegments::cellSize(Style style, int h, int w, int g)
{
    switch (style) {
    case Style::Hexagonal:
        return {h + w + 2 * g, 2 * h + w + 4 * g};
    case Style::Trapezoidal:
        return {h + 2 * g, 2 * h + 4 * g};
    case Style::Rectangular:
        break;
    }
    return {h + 2 * w + 2 * g - 3, 2 * h + 3 * w + 4 * g - 4};
}

// Entries follow the segment order top, upper right, lower right, bottom, lower left, upper left,
// middle. Hexagonal h 8, w 4, gap 0 puts top, middle and bottom at (2, 0), (2, 8) and (2, 16), and
// the bottom's thickness of 4 ends it at the cell height of 20.
std::array<MorphSegments::Placement, 7> MorphSegments::placements(Style style, int h, int w,
                                                                 int g)
{
    const int w2 = w / 2;
    switch (style) {
    case Style::Hexagonal:
        return {{
            {HorizontalHexagon, {w2 + g, 0}},
            {VerticalHexagon, {h + 2 * g, w2 + g}},
            {VerticalHexagon, {h + 2 * g, h + w2 + 3 * g}},
            {HorizontalHexagon, {w2 + g, 2 * h + 4 * g}},
            {VerticalHexagon, {0, h + w2 + 3 * g}},
            {VerticalHexagon, {0, w2 + g}},
            {HorizontalHexagon, {w2 + g, h + 2 * g}},
        }};
    case Style::Trapezoidal:
        return {{
            {TopTrapezoid, {g, 0}},
            {RightTrapezoid, {h + 2 * g - w, g}},
            {RightTrapezoid, {h + 2 * g - w, h + 3 * g}},
            {BottomTrapezoid, {g, 2 * h + 4 * g - w}},
            {LeftTrapezoid, {0, h + 3 * g}},
            {LeftTrapezoid, {0, g}},
            {HorizontalHexagon, {g, h + 2 * g - w2}},
        }};
    case Style::Rectangular:
        break;
    }
    return {{
        {HorizontalRect, {w + g - 1, 0}},
        {VerticalRect, {w + h + 2 * g - 2, w + g - 1}},
        {VerticalRect, {w + h + 2 * g - 2, h + 2 * w + 3 * g - 3}},
        {HorizontalRect, {w + g - 1, 2 * h + 2 * w + 4 * g - 4}},
        {VerticalRect, {0, h + 2 * w + 3 * g - 3}},
        {VerticalRect, {0, w + g - 1}},
        {HorizontalRect, {w + g - 1, h + w + 2 * g - 2}},
    }};
}

std::vector<QPoint> MorphSegments::hexagon(int a, int b)
{
    // Taller than wide, so the thickness comes from a: hexagon(3, 8) has t 4 and its tips at (2,
    // -1) and (2, 8). Equal sides take the horizontal branch.
    if (a < b) {
        const int t = hexThickness(a);
        const int t2 = t / 2;
        return {{t2, b}, {t, b - t2}, {t, t2 - 1}, {t2, -1},
                {t2 - 1, 0}, {0, t2 - 1}, {0, b - t2}};
    }
    const int t = hexThickness(b);
    const int t2 = t / 2;
    return {{0, t2}, {t2, t}, {a - t2, t}, {a, t2},
            {a, t2 - 1}, {a - t2 + 1, 0}, {t2 - 1, 0}, {0, t2 - 1}};
}

std::vector<QPoint> MorphSegments::trapezoid(Shape shape, int h, int w)
{
    if (shape == TopTrapezoid || shape == BottomTrapezoid) {
        const int a = h;
        // The slant is w unless h < 2w, when it is h / 2 so the two slants never cross: h 12, w 4
        // gives (0,0), (4,4), (8,4), (12,0), with the long edge on the outside.
        const int b = a < 2 * w ? a / 2 : w;
        if (shape == TopTrapezoid)
            return {{0, 0}, {b, b}, {a - b, b}, {a, 0}};
        return {{b - 1, 0}, {-1, b}, {a + 1, b}, {a + 1 - b, 0}};
    }
    const int b = h;
    const int a = b < 2 * w ? b / 2 : w;
    if (shape == LeftTrapezoid)
        return {{0, -1}, {0, b}, {a, b - a}, {a, a - 1}};
    return {{0, a - 1}, {0, b - a}, {a, b}, {a, -1}};
}

std::vector<QPoint> MorphSegments::comma(int h, int w, int y)
{
    return {{h / 2, y - w}, {h / 2 + w, y - w}, {w, y - w + h}, {0, y - w + h}};
}

MorphSegments::ShapeSet MorphSegments::build(int h, int w, int yOffset, int decimalSeparator,
                                             int thousandsSeparator)
{
    ShapeSet set;
    // rect's ends are exclusive, so w 3 and h 8 make a vertical rectangle 2 by 7 pixels.
    set.fill[VerticalRect] = PixelRegion::rect(0, 0, w - 1, h - 1);
    set.fill[HorizontalRect] = PixelRegion::rect(0, 0, h - 1, w - 1);
    set.fill[VerticalHexagon] = PixelRegion::polygon(hexagon(w, h));
    set.fill[HorizontalHexagon] = PixelRegion::polygon(hexagon(h, w));
    for (Shape s : {TopTrapezoid, RightTrapezoid, BottomTrapezoid, LeftTrapezoid})
        set.fill[s] = PixelRegion::polygon(trapezoid(s, h, w));
    const PixelRegion period = PixelRegion::rect(0, 0, w - 1, w - 1);
    const PixelRegion commaShape = PixelRegion::polygon(comma(h, w, yOffset));
    // A period is a square w - 1 pixels a side; any other value gives the comma.
    set.fill[DecimalPoint] = decimalSeparator == 1 ? period : commaShape;
    set.fill[ThousandsSeparator] = thousandsSeparator == 1 ? period : commaShape;
    for (int i = 0; i < ShapeCount; ++i)
        set.frame[std::size_t(i)] = set.fill[std::size_t(i)].frame();
    return set;
}
