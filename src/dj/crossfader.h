#pragma once

#include <array>

// The cross-fader's law: each deck at full volume from its own end to the middle, falling
// off in a straight line from the middle to the far end.
class CrossFader
{
public:
    static constexpr int kMin = -100; // deck 1 alone
    static constexpr int kMax = 100;  // deck 2 alone

    struct Setting
    {
        int deck;   // 1 or 2
        int volume; // 0..100
    };
    // The two volume settings for fader value `value`, in the order they are applied: the
    // deck that is turned down first.
    static std::array<Setting, 2> law(int value);
};
