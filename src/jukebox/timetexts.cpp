#include "jukebox/timetexts.h"

#include <climits>
#include <cmath>

namespace TimeTexts {

int wholeSeconds(double seconds)
{
    // A player that reports nonsense shows 00:00 rather than a wrapped number.
    if (!std::isfinite(seconds) || seconds < 0 || seconds > INT_MAX)
        return 0;
    return int(std::nearbyint(seconds));
}

QString elapsed(double seconds)
{
    const int e = wholeSeconds(seconds);
    return QStringLiteral("%1:%2").arg(e / 60, 2, 10, QLatin1Char('0')).arg(e % 60, 2, 10, QLatin1Char('0'));
}

QString total(double seconds) { return QLatin1Char('/') + elapsed(seconds); }

QString unknownTotal() { return QStringLiteral("/--:--"); }

} // namespace TimeTexts
