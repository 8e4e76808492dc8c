/*
 * Holds the four built-in dial styles as constant data and turns a needle level into one of a
 * style's stored end points. find picks a style by number. endPoint then asks needleIndex for a
 * flat index into that style's points and reads the x and y stored there.
 */
#include "controls/meter/meterstyles.h"

#include <cmath>

namespace {

// Each table is flat x, y pairs, and its length is its style's k plus one. For example, style 0
// has 36 entries and k 35.
constexpr int kTable0[] = {19, 29, 22, 25, 25, 23, 30, 20, 35, 18, 38, 16, 44, 13, 49, 13, 53, 13,
                           58, 13, 67, 14, 72, 15, 75, 17, 78, 19, 82, 22, 86, 25, 89, 27, 90, 28};
// Covers only the left part of the wide dial: full scale points at about -5.
constexpr int kTable1[] = {20, 33, 25, 30, 30, 28, 36, 25, 45, 25, 54, 23, 58, 23,
                           62, 22, 69, 22, 76, 23, 83, 26, 88, 28, 93, 30, 98, 32};
constexpr int kTable2[] = {12, 41, 16, 39, 21, 35, 26, 32, 30, 30, 34, 29, 39, 27, 41, 27, 46, 26,
                           50, 27, 55, 29, 60, 30, 64, 30, 69, 32, 74, 35, 75, 37, 79, 41};
constexpr int kTable3[] = {19, 55, 22, 51, 26, 48, 30, 44, 36, 41, 41, 38, 46, 38,
                           52, 35, 57, 33, 63, 34, 67, 34, 73, 34, 79, 34, 83, 34,
                           90, 35, 98, 39, 101, 39, 103, 41, 107, 43, 109, 46, 112, 50};

// Each row gives, in order, the picture size, the left and right pivots, the designed needle
// colour, the designed rest point, the table and k.
const std::array<MeterStyle, MeterStyles::kCount> kStyles{{
    {{105, 68}, {QPoint(52, 63), QPoint(52, 63)}, qRgb(192, 192, 192), {20, 30}, kTable0, 35},
    {{256, 130}, {QPoint(112, 104), QPoint(112, 104)}, qRgb(128, 0, 0), {40, 56}, kTable1, 27},
    {{92, 92}, {QPoint(46, 73), QPoint(46, 74)}, qRgb(192, 192, 192), {12, 40}, kTable2, 33},
    {{137, 91}, {QPoint(67, 96), QPoint(67, 96)}, qRgb(0, 0, 0), {19, 55}, kTable3, 41},
}};

} // namespace

namespace MeterStyles {

const MeterStyle *find(int style)
{
    return style >= 0 && style < kCount ? &kStyles[size_t(style)] : nullptr;
}

// With k 35, level 0.5 gives 17.5, which rounds to 18; that is already even, so x is points[18].
// Level 1 gives 35, which is raised to 36 and then capped at 34, the last pair.
int needleIndex(double level, int k)
{
    // nearbyint keeps the default rounding mode: halves go to the even neighbour.
    int i = int(std::nearbyint(k * level));
    // An odd index would land on a y, so raising it keeps the index on an x.
    if (i % 2 != 0)
        ++i;
    return i > k - 1 ? k - 1 : i;
}

QPoint endPoint(const MeterStyle &style, double level)
{
    const int i = needleIndex(level, style.k);
    return {style.points[size_t(i)], style.points[size_t(i) + 1]};
}

} // namespace MeterStyles
