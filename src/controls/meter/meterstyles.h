#pragma once

#include <QPoint>
#include <QRgb>
#include <QSize>

#include <array>
#include <span>

enum class MeterSide { Left = 0, Right = 1 };

// One built-in dial pair: its picture size, where the needles turn, how they look as
// designed and the end points they jump between, from rest to full scale. Pixels of the
// dial picture.
struct MeterStyle
{
    QSize picture;
    std::array<QPoint, 2> pivot;   // left, right
    QRgb designedNeedle;
    QPoint designedRest;           // the needles' end before anything moves them
    std::span<const int> points;   // flat: x0, y0, x1, y1, ...
    int k;                         // one less than twice the number of points
};

namespace MeterStyles {

constexpr int kCount = 4;

// Styles 0..3; nullptr for any other number.
const MeterStyle *find(int style);

// The flat index of the x of the end point for `level` (above 0, at most 1): K x level
// rounded halves to even, raised to even, at most K - 1.
int needleIndex(double level, int k);
QPoint endPoint(const MeterStyle &style, double level);

} // namespace MeterStyles
