#include "jukebox/marquee.h"

void Marquee::skip(int ticks)
{
    // On no path it types in a whole window and runs out again, the same round each time
    // once it has started typing.
    constexpr int kEmptyRound = kWindow + 1;
    const QString none;
    for (; ticks > 0 && !(p_ == 1 && d_ == 1); --ticks)
        step(none);
    for (ticks %= kEmptyRound; ticks > 0; --ticks)
        step(none);
}

Marquee::Frame Marquee::step(const QString &path)
{
    const int length = int(path.size());
    if (p_ == kWindow && typed_) {
        p_ = length - 1;
        d_ = -1;
        typed_ = false;
    }
    if (p_ <= 0) {
        d_ = 1;
        typed_ = true;
    }
    p_ += d_;
    if (d_ == 1)
        return {path.left(p_), Qt::AlignRight};
    // The window starts at character length - p, counting from 1; before the path's start
    // (a shorter path replaced a longer one) it shows nothing.
    const int start = length - p_;
    if (start < 1)
        return {QString(), Qt::AlignLeft};
    return {path.mid(start - 1, kWindow), Qt::AlignLeft};
}
