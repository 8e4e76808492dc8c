#pragma once

#include <QtGlobal>
#include <optional>

// The slider's arithmetic, free of any widget so that it can be checked row by row.
// Lengths are pixels of the control's logical surface; "travel" is the track length less
// the bar length, i.e. the largest bar offset. Every conversion to a whole number rounds
// to the nearest, halves to even.
namespace SliderMath {

enum class Orientation { Vertical, Horizontal };

// Position 0 is vertical; any other value is horizontal.
Orientation orientationOf(qint32 position);

// Nearest whole number, halves to even; nothing when the result is not a finite 32-bit value.
std::optional<qint32> roundToInt32(double x);

// Bar offset (pixels from the track's start, top when vertical) for a value. A vertical
// track runs from max at the top to min at the bottom. Nothing when max equals min or the
// result does not fit: the caller keeps its previous offset.
std::optional<qint32> offsetForValue(Orientation orientation, qint32 value, qint32 min, qint32 max,
                                     qint32 travel);

// The inverse: the value for a bar offset. Nothing when travel is 0 or the result does not
// fit: the caller keeps its previous value. No range check; a clamped offset stays in range.
std::optional<qint32> valueForOffset(Orientation orientation, qint32 offset, qint32 min, qint32 max,
                                     qint32 travel);

// Bar offset that centres the bar on a pointer position along the track and keeps it inside
// the track; 0 when the track is shorter than the bar.
qint32 clampedOffset(double along, qint32 trackLength, qint32 barLength);

// Where the bar is drawn along the track: its offset, or the start when the offset lies
// outside the 16-bit range the drawing works in.
qint32 drawnOffset(qint32 offset);

} // namespace SliderMath
