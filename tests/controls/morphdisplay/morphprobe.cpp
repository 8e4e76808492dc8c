/*
 * Reads what a MorphDisplay shows by working only from its pixels. The constructor copies the
 * display's settings and surface, so a probe reflects the drawing at the time it is built. Cell
 * sizes, cell origins and segment origins are recomputed from those settings for the main or
 * exponent row. text samples the pixel near each of a cell's seven segments and looks the
 * resulting on/off string up in a fixed table. site builds a display the way a host does: it loads
 * stored settings first, stops the run if they are rejected, and then sets the size.
 */
#include "morphprobe.h"

#include "controls/common/systemcolour.h"

namespace {

// Each string gives the lit state of segments 1 to 7 in order. Entry k pairs with character k of
// kShows, and both hold 19 entries.
const char *const kPatterns[] = {"1111110", "0110000", "1101101", "1111001", "0110011",
                                 "1011011", "1011111", "1110000", "1111111", "1111011",
                                 "0000000", "0000001", "1110111", "0011111", "1001110",
                                 "0111101", "1001111", "1000111", "1100111"};
const char kShows[] = "0123456789 -ABCDEFP";

} // namespace

MorphProbe::MorphProbe(const MorphDisplay &display)
    : s_(display.settings()), surface_(display.surface())
{
}

QSize MorphProbe::cellSize(Row row) const
{
    // Every geometry method picks the Exp variant of each setting when the row is Exponent, and
    // the plain one otherwise.
    const bool e = row == Row::Exponent;
    const int h = e ? s_.segmentHeightExp : s_.segmentHeight;
    const int w = e ? s_.segmentWidthExp : s_.segmentWidth;
    const int g = e ? s_.interSegmentGapExp : s_.interSegmentGap;
    // Any style other than 0 or 1 takes the default branch. Example for style 0 with h = 8, w = 4
    // and g = 1: the cell is 8 + 4 + 2 = 14 wide and 16 + 4 + 4 = 24 high.
    switch (e ? s_.segmentStyleExp : s_.segmentStyle) {
    case 0:
        return {h + w + 2 * g, 2 * h + w + 4 * g};
    case 1:
        return {h + 2 * g, 2 * h + 4 * g};
    default:
        return {h + 2 * w + 2 * g - 3, 2 * h + 3 * w + 4 * g - 4};
    }
}

QPoint MorphProbe::cellOrigin(Row row, int cell) const
{
    const bool e = row == Row::Exponent;
    const int gap = e ? s_.interDigitGapExp : s_.interDigitGap;
    const int x0 = s_.borderWidth + (e ? s_.xOffsetExp : s_.xOffset);
    // Cells step right by cell width plus inter-digit gap, starting after the border and the x
    // offset. Example: border 1, offset 2, width 14 and gap 3 put cell 2 at x = 1 + 2 + 2 * 17 =
    // 37. The y position adds no border.
    return {x0 + cell * (cellSize(row).width() + gap), e ? s_.yOffsetExp : s_.yOffset};
}

QPoint MorphProbe::segmentCentre(Row row, int cell, int segment) const
{
    const bool e = row == Row::Exponent;
    const int h = e ? s_.segmentHeightExp : s_.segmentHeight;
    const int w = e ? s_.segmentWidthExp : s_.segmentWidth;
    const bool horizontal = segment == 1 || segment == 4 || segment == 7;
    // Rectangles cover one pixel less than their nominal size each way.
    const int style = e ? s_.segmentStyleExp : s_.segmentStyle;
    // For styles other than 0 and 1, a segment's height and width are each reduced by one before
    // halving. Example: h = 8 gives 4 for styles 0 and 1 but 7 / 2 = 3 otherwise. Segments 1, 4
    // and 7 lie horizontally, so along goes on x for them.
    const int along = style == 0 || style == 1 ? h / 2 : (h - 1) / 2;
    const int across = style == 0 || style == 1 ? w / 2 : (w - 1) / 2;
    return segmentOrigin(row, cell, segment) + (horizontal ? QPoint(along, across) : QPoint(across, along));
}

QPoint MorphProbe::segmentOrigin(Row row, int cell, int segment) const
{
    const bool e = row == Row::Exponent;
    const int h = e ? s_.segmentHeightExp : s_.segmentHeight;
    const int w = e ? s_.segmentWidthExp : s_.segmentWidth;
    const int g = e ? s_.interSegmentGapExp : s_.interSegmentGap;
    const int w2 = w / 2;
    // Shape origins per style, segment 1..7.
    QPoint origin;
    switch (e ? s_.segmentStyleExp : s_.segmentStyle) {
    case 0: {
        const QPoint o[] = {{w2 + g, 0}, {h + 2 * g, w2 + g}, {h + 2 * g, h + w2 + 3 * g},
                            {w2 + g, 2 * h + 4 * g}, {0, h + w2 + 3 * g}, {0, w2 + g},
                            {w2 + g, h + 2 * g}};
        // segment must be 1 to 7, since it indexes a seven-entry table. Example for style 0 with h
        // = 8, w = 4 and g = 1: segment 2 sits at (8 + 2, 2 + 1) = (10, 3) from the cell origin.
        origin = o[segment - 1];
        break;
    }
    case 1: {
        const QPoint o[] = {{g, 0}, {h + 2 * g - w, g}, {h + 2 * g - w, h + 3 * g},
                            {g, 2 * h + 4 * g - w}, {0, h + 3 * g}, {0, g},
                            {g, h + 2 * g - w2}};
        origin = o[segment - 1];
        break;
    }
    default: {
        const QPoint o[] = {{w + g - 1, 0}, {w + h + 2 * g - 2, w + g - 1},
                            {w + h + 2 * g - 2, h + 2 * w + 3 * g - 3},
                            {w + g - 1, 2 * h + 2 * w + 4 * g - 4}, {0, h + 2 * w + 3 * g - 3},
                            {0, w + g - 1}, {w + g - 1, h + w + 2 * g - 2}};
        origin = o[segment - 1];
        break;
    }
    }
    return cellOrigin(row, cell) + origin;
}

QRgb MorphProbe::litColour() const
{
    return SystemColour::translate(s_.segmentLitColor);
}

QString MorphProbe::text(Row row, QRgb lit) const
{
    const int cells = row == Row::Exponent ? s_.numDigitsExp : s_.numDigits;
    QString out;
    for (int i = 0; i < cells; ++i) {
        // Only the low 24 bits are compared, so the alpha byte of the pixel and the top byte of
        // lit play no part.
        const QString p = pattern(row, i, [lit](QRgb c) { return (c & 0xFFFFFF) == (lit & 0xFFFFFF); });
        QChar shown = u'?';
        // A pattern found nowhere in the table leaves the cell shown as '?'.
        for (int k = 0; k < 19; ++k)
            if (p == QLatin1String(kPatterns[k]))
                shown = QLatin1Char(kShows[k]);
        out += shown;
    }
    return out;
}

std::unique_ptr<MorphDisplay> site(const MorphDisplay::StoredSettings &stored, QSize size)
{
    auto d = std::make_unique<MorphDisplay>();
    QString error;
    // A rejected load stops the whole run with the error text, and the size is set only after the
    // settings are in place.
    if (!d->loadSettings(stored, &error))
        qFatal("stored settings rejected: %s", qPrintable(error));
    d->setLogicalSize(size);
    return d;
}
