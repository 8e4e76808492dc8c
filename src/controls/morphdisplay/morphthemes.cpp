/*
 * Applies a preset look. A theme number from kFirst to kLast selects one kPresets row. A fixed set
 * of shared properties is reset, then the row's segment geometry and colours are copied in. The
 * display's outer size is returned in pixels. Settings not assigned here keep their values.
 */
#include "controls/morphdisplay/morphthemes.h"

#include "platform/designsurface.h"

#include <array>

namespace {

using DesignSurface::kTwipsPerPixel;

struct Preset
{
    int segmentStyle;
    int segmentHeight;
    int segmentWidth;
    int interSegmentGap;
    int interDigitGap;
    int segmentHeightExp;
    int segmentWidthExp;
    int interDigitGapExp;
    int xOffsetExp;
    quint32 background;
    quint32 lit;
    quint32 burnIn;
    int widthTwips; // the host's units, 15 to a pixel
    int heightTwips;
};

// Rows are in theme order, indexed by theme - kFirst; theme 5's row matches the MorphSettings
// defaults for these fields.
constexpr std::array<Preset, 6> kPresets{{
    {0, 8, 4, 0, 4, 5, 3, 2, 335, 0x00000000, 0x000000FF, 0x00000060, 5715, 450},
    {0, 12, 4, 1, 6, 8, 4, 2, 490, 0x00000000, 0x000000FF, 0x00000060, 8355, 630},
    {1, 12, 4, 1, 4, 6, 3, 2, 370, 0x00E0E0E0, 0x00000000, 0x00D0D0D0, 6525, 570},
    {1, 14, 4, 1, 6, 8, 4, 2, 455, 0x00E0E0E0, 0x00000000, 0x00D0D0D0, 7875, 630},
    {2, 8, 3, 0, 6, 6, 3, 2, 355, 0x00000000, 0x00FFFF00, 0x00505000, 6045, 465},
    {2, 4, 2, 0, 4, 4, 2, 3, 195, 0x00000000, 0x0000FFFF, 0x00005050, 3525, 300},
}};

} // namespace

QSize MorphThemes::apply(int theme, MorphSettings &s)
{
    // A default QSize is invalid in Qt, and the settings stay untouched.
    if (!isPreset(theme))
        return {};
    const Preset &p = kPresets[std::size_t(theme - kFirst)];
    s.backAngle = 90;
    s.backMiddleOut = true;
    s.borderColor = 0x00FF0000;
    s.borderWidth = 1;
    s.curveBottomLeft = s.curveBottomRight = s.curveTopLeft = s.curveTopRight = 0;
    s.decimalSeparator = 1;
    s.interSegmentGapExp = 0;
    s.numDigits = 20;
    s.numDigitsExp = 4;
    s.picture = MorphPicture();
    s.pictureMode = 0;
    s.segmentFillStyle = 1;
    s.segmentStyleExp = 2;
    s.showBurnIn = true;
    s.showExponent = true;
    s.showThousandsSeparator = false;
    s.thousandsGrouping = 3;
    s.thousandsSeparator = 0;
    s.xOffset = 5;
    s.yOffset = 5;
    s.yOffsetExp = 5;
    s.backColor1 = s.backColor2 = p.background;
    // Each positive/negative pair gets one value, so negative values use the same lit and burn-in
    // colours as the rest.
    s.segmentLitColor = s.segmentLitColorNeg = p.lit;
    s.burnInColor = s.burnInColorNeg = p.burnIn;

    s.segmentStyle = p.segmentStyle;
    s.segmentHeight = p.segmentHeight;
    s.segmentWidth = p.segmentWidth;
    s.interSegmentGap = p.interSegmentGap;
    s.interDigitGap = p.interDigitGap;
    s.segmentHeightExp = p.segmentHeightExp;
    s.segmentWidthExp = p.segmentWidthExp;
    s.interDigitGapExp = p.interDigitGapExp;
    s.xOffsetExp = p.xOffsetExp;
    s.theme = theme;
    // Integer division; if kTwipsPerPixel is 15, theme 1 gives 381 by 30 pixels.
    return {p.widthTwips / kTwipsPerPixel, p.heightTwips / kTwipsPerPixel};
}
