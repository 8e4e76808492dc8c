#pragma once

#include <QString>
#include <Qt>

// The scrolling title line: a path types itself in from the right edge one character a
// tick, up to a 28-character window; then the window scrolls through the path from its
// second character to its last, and the cycle starts again. Each marquee keeps its own
// position from one tick to the next.
class Marquee
{
public:
    static constexpr int kWindow = 28; // characters shown at most

    struct Frame
    {
        QString text;
        Qt::AlignmentFlag alignment; // Qt::AlignRight while typing in, Qt::AlignLeft while scrolling
    };

    // One tick for the path as it is now; the path may change between ticks.
    Frame step(const QString &path);
    // As many ticks on no path, showing nothing.
    void skip(int ticks);

    int position() const { return p_; }

private:
    int p_ = 0;          // characters typed in, or how far the window's start lies from the end
    int d_ = 0;          // -1 scrolling, 0 not started, 1 typing in
    bool typed_ = false; // the typing-in phase ran; the next full window turns to scrolling
};
