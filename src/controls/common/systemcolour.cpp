#include "controls/common/systemcolour.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>

namespace {

constexpr quint32 kSystemBit = 0x80000000u;

struct SystemEntry
{
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The classic system colour indices 0..30, each mapped to the palette role that plays
// the same part on this desktop.
constexpr std::array<SystemEntry, 31> kSystemColours{{
    {QPalette::Active, QPalette::Button},          // 0 scroll bar
    {QPalette::Active, QPalette::Window},          // 1 desktop
    {QPalette::Active, QPalette::Highlight},       // 2 active caption
    {QPalette::Inactive, QPalette::Highlight},     // 3 inactive caption
    {QPalette::Active, QPalette::Window},          // 4 menu
    {QPalette::Active, QPalette::Base},            // 5 window
    {QPalette::Active, QPalette::Shadow},          // 6 window frame
    {QPalette::Active, QPalette::WindowText},      // 7 menu text
    {QPalette::Active, QPalette::Text},            // 8 window text
    {QPalette::Active, QPalette::HighlightedText}, // 9 caption text
    {QPalette::Active, QPalette::Mid},             // 10 active border
    {QPalette::Inactive, QPalette::Mid},           // 11 inactive border
    {QPalette::Active, QPalette::Dark},            // 12 application workspace
    {QPalette::Active, QPalette::Highlight},       // 13 highlight
    {QPalette::Active, QPalette::HighlightedText}, // 14 highlight text
    {QPalette::Active, QPalette::Button},          // 15 button face
    {QPalette::Active, QPalette::Dark},            // 16 button shadow
    {QPalette::Disabled, QPalette::Text},          // 17 grey text
    {QPalette::Active, QPalette::ButtonText},      // 18 button text
    {QPalette::Inactive, QPalette::HighlightedText}, // 19 inactive caption text
    {QPalette::Active, QPalette::Light},           // 20 button highlight
    {QPalette::Active, QPalette::Shadow},          // 21 3D dark shadow
    {QPalette::Active, QPalette::Midlight},        // 22 3D light
    {QPalette::Active, QPalette::ToolTipText},     // 23 tooltip text
    {QPalette::Active, QPalette::ToolTipBase},     // 24 tooltip background
    {QPalette::Active, QPalette::Window},          // 25 unused slot
    {QPalette::Active, QPalette::Link},            // 26 hot-tracked item
    {QPalette::Active, QPalette::Highlight},       // 27 active caption gradient
    {QPalette::Inactive, QPalette::Highlight},     // 28 inactive caption gradient
    {QPalette::Active, QPalette::Highlight},       // 29 menu highlight
    {QPalette::Active, QPalette::Window},          // 30 menu bar
}};

} // namespace

QRgb SystemColour::translate(quint32 stored)
{
    if (!(stored & kSystemBit) || !qGuiApp)
        return translate(stored, QPalette());
    return translate(stored, QGuiApplication::palette());
}

QRgb SystemColour::translate(quint32 stored, const QPalette &palette)
{
    if (!(stored & kSystemBit))
        return qRgb(int(stored & 0xFF), int((stored >> 8) & 0xFF), int((stored >> 16) & 0xFF));
    const quint32 index = stored & ~kSystemBit;
    if (index >= kSystemColours.size() || !qGuiApp)
        return qRgb(0xFF, 0xFF, 0xFF);
    const SystemEntry e = kSystemColours[index];
    return palette.color(e.group, e.role).rgb();
}
