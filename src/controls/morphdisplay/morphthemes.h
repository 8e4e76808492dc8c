#pragma once

#include "controls/morphdisplay/morphsettings.h"

#include <QSize>

// The six preset looks of the display.
class MorphThemes
{
public:
    static constexpr int kFirst = 1;
    static constexpr int kLast = 6;

    static bool isPreset(int theme) { return theme >= kFirst && theme <= kLast; }
    // Sets the preset's values (leaving Value and the 3D settings alone) and returns the
    // display's outer size in pixels; nothing happens for a number that is no preset.
    static QSize apply(int theme, MorphSettings &settings);
};
