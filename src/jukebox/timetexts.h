#pragma once

#include <QString>

// The texts of the now-playing read-outs. Seconds are rounded to the nearest whole second,
// halves to even.
namespace TimeTexts {

// Whole seconds; 0 for anything that is not a finite, non-negative number.
int wholeSeconds(double seconds);

// "mm:ss" with at least two digits of minutes: 7 -> "00:07", 84 -> "01:24",
// 6000 -> "100:00".
QString elapsed(double seconds);

// The same with a leading "/": 42 -> "/00:42".
QString total(double seconds);

// The total of a file whose length the player cannot tell: "/--:--".
QString unknownTotal();

} // namespace TimeTexts
