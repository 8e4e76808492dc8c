#include "controls/slider/slidermath.h"

#include <cmath>
#include <limits>

namespace SliderMath {

Orientation orientationOf(qint32 position)
{
    return position == 0 ? Orientation::Vertical : Orientation::Horizontal;
}

std::optional<qint32> roundToInt32(double x)
{
    // nearbyint honours the default rounding mode, which rounds halves to even.
    const double r = std::nearbyint(x);
    if (!std::isfinite(r) || r < std::numeric_limits<qint32>::min()
        || r > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(r);
}

namespace {

// A vertical track has max at the top: mirror the value inside its range. For the usual
// ranges (min 0, or min = -max) this is max - value, or -value.
qint64 mirrored(Orientation orientation, qint64 value, qint32 min, qint32 max)
{
    return orientation == Orientation::Vertical ? qint64(min) + max - value : value;
}

} // namespace

std::optional<qint32> offsetForValue(Orientation orientation, qint32 value, qint32 min, qint32 max,
                                     qint32 travel)
{
    if (max == min)
        return std::nullopt;
    const qint64 v = mirrored(orientation, value, min, max);
    // Divide first, then scale, so that halves fall where they always have.
    const double fraction = double(v - min) / double(qint64(max) - min);
    return roundToInt32(fraction * travel);
}

std::optional<qint32> valueForOffset(Orientation orientation, qint32 offset, qint32 min, qint32 max,
                                     qint32 travel)
{
    if (travel == 0)
        return std::nullopt;
    const std::optional<qint32> v =
        roundToInt32(double(offset) / travel * double(qint64(max) - min) + min);
    if (!v)
        return std::nullopt;
    const qint64 result = mirrored(orientation, *v, min, max);
    if (result < std::numeric_limits<qint32>::min() || result > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(result);
}

qint32 clampedOffset(double along, qint32 trackLength, qint32 barLength)
{
    const double half = barLength / 2.0;
    double offset = std::isfinite(along) ? std::nearbyint(along) : 0.0;
    if (offset > trackLength - half)
        offset = std::nearbyint(trackLength - half);
    if (half > offset)
        offset = std::nearbyint(half);
    return static_cast<qint32>(std::nearbyint(offset - half));
}

qint32 drawnOffset(qint32 offset)
{
    return offset < std::numeric_limits<qint16>::min() || offset > std::numeric_limits<qint16>::max()
               ? 0
               : offset;
}

} // namespace SliderMath
