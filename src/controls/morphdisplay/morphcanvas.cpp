/*
 * Keeps the display's pixel images and paints segment shapes onto a persistent surface. The
 * gradient and an optional picture go onto the surface, and the cache holds the background so that
 * erasing can copy it back. paintShape draws one shape as an outline, a solid fill or a 3D strip.
 * build3DStrips must run again after recreateOffscreen clears the strips, and cacheStale_ records
 * a background that the cache has not yet taken.
 */
#include "controls/morphdisplay/morphcanvas.h"

#include "controls/morphdisplay/gradientimage.h"
#include "controls/common/systemcolour.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

// The 3D strips are never made larger than this either way; a segment that long would
// lie far outside any display anyway.
constexpr int kMaxStrip = 4096;

GradientImage::Shape shapeOf(bool middleOut)
{
    return middleOut ? GradientImage::Shape::MiddleOut : GradientImage::Shape::OneWay;
}

// Copies the pixels of area from one 32-bit image to the same place in another.
void blit(const QImage &from, QImage &to, QRect area)
{
    // Clipping to both images lets callers pass any area. Rows are addressed through bytesPerLine
    // because scan lines may be padded.
    const QRect clip = area.intersected(from.rect()).intersected(to.rect());
    if (clip.isEmpty())
        return;
    const std::size_t bytes = std::size_t(clip.width()) * sizeof(QRgb);
    uchar *toBits = to.bits();
    const uchar *fromBits = from.constBits();
    for (int y = clip.top(); y <= clip.bottom(); ++y)
        std::memcpy(reinterpret_cast<QRgb *>(toBits + y * to.bytesPerLine()) + clip.left(),
                    reinterpret_cast<const QRgb *>(fromBits + y * from.bytesPerLine()) + clip.left(),
                    bytes);
}

QImage blank(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 0));
    return image;
}

// Thickness w across, length h along: the horizontal strip is the gradient's w - 1 rows
// above its bottom row stretched to w rows; point, when asked for, gets the w by w block
// at the gradient's bottom left.
QImage horizontalStrip(int h, int w, QRgb c1, QRgb c2, bool middleOut, QImage *point)
{
    // The gradient is h wide and w + 1 tall at 90 degrees, so it runs from the first colour at the
    // bottom upward. Row j samples row 1 + (2j + 1)(w - 1) / (2w); with w 4 that is rows 1, 2, 2
    // and 3, spreading w - 1 rows over w.
    h = std::clamp(h, 0, kMaxStrip);
    w = std::clamp(w, 0, kMaxStrip);
    const QImage g = GradientImage::make(h, w + 1, c1, c2, 90, shapeOf(middleOut));
    // A width below 2 leaves no rows to sample, and a length of 0 makes the gradient null; either
    // gives an empty strip.
    if (g.isNull() || w < 2)
        return {};
    QImage out = blank(QSize(h, w));
    for (int j = 0; j < w; ++j) {
        const int from = 1 + (2 * j + 1) * (w - 1) / (2 * w);
        std::memcpy(out.scanLine(j), g.constScanLine(from), std::size_t(h) * sizeof(QRgb));
    }
    if (point) {
        *point = blank(QSize(w - 1, w - 1));
        const int cols = std::min(w - 1, h);
        for (int j = 0; j < w - 1; ++j)
            std::memcpy(point->scanLine(j), g.constScanLine(1 + j), std::size_t(cols) * sizeof(QRgb));
    }
    return out;
}

// The vertical strip: the w - 1 columns right of the gradient's first, stretched to w.
QImage verticalStrip(int h, int w, QRgb c1, QRgb c2, bool middleOut)
{
    h = std::clamp(h, 0, kMaxStrip);
    w = std::clamp(w, 0, kMaxStrip);
    // At 180 degrees the gradient runs along x, and columns are sampled by the same formula as the
    // rows above.
    const QImage g = GradientImage::make(w + 1, h, c1, c2, 180, shapeOf(middleOut));
    if (g.isNull() || w < 2)
        return {};
    QImage out = blank(QSize(w, h));
    for (int y = 0; y < h; ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(g.constScanLine(y));
        auto *dst = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int i = 0; i < w; ++i)
            dst[i] = src[1 + (2 * i + 1) * (w - 1) / (2 * w)];
    }
    return out;
}

} // namespace

void MorphCanvas::resize(QSize size)
{
    // Negative sizes become 0, and the new surface stays black until something paints it.
    surface_ = blank(size.expandedTo(QSize(0, 0)));
}

QImage MorphCanvas::visible() const
{
    QImage out = surface_.convertToFormat(QImage::Format_ARGB32);
    outline_.maskOutside(out);
    return out;
}

void MorphCanvas::regenerateBackground(const MorphSettings &s)
{
    QImage g = GradientImage::make(surface_.width(), surface_.height(),
                                   SystemColour::translate(s.backColor1),
                                   SystemColour::translate(s.backColor2), s.backAngle,
                                   shapeOf(s.backMiddleOut));
    // A zero-sized surface gives a null gradient. The old background is then kept, but the cache
    // is still marked stale.
    if (!g.isNull())
        background_ = std::move(g);
    cacheStale_ = true;
}

void MorphCanvas::recreateOffscreen()
{
    // The strips are only cleared here. build3DStrips must run before a 3D shape is painted, or it
    // copies from an empty image.
    cache_ = blank(surface_.size());
    for (QImage &strip : strips_)
        strip = QImage();
}

void MorphCanvas::build3DStrips(const MorphSettings &s)
{
    const QRgb c1 = SystemColour::translate(s.seg3DColor1);
    const QRgb c2 = SystemColour::translate(s.seg3DColor2);
    // Only the main horizontal strip also fills the Point block, which serves 3D shapes that are
    // neither horizontal nor vertical.
    strips_[MainHorizontal] = horizontalStrip(s.segmentHeight, s.segmentWidth, c1, c2,
                                              s.seg3DMiddleOut, &strips_[Point]);
    strips_[MainVertical] = verticalStrip(s.segmentHeight, s.segmentWidth, c1, c2,
                                          s.seg3DMiddleOut);
    strips_[ExponentHorizontal] = horizontalStrip(s.segmentHeightExp, s.segmentWidthExp, c1, c2,
                                                  s.seg3DMiddleOut, nullptr);
    strips_[ExponentVertical] = verticalStrip(s.segmentHeightExp, s.segmentWidthExp, c1, c2,
                                              s.seg3DMiddleOut);
}

void MorphCanvas::backgroundToCache()
{
    // Blanking first keeps any part that the background, at the size it was last made, does not
    // cover black.
    cache_ = blank(surface_.size());
    blit(background_, cache_, cache_.rect());
    cacheStale_ = false;
}

void MorphCanvas::cacheToSurface()
{
    blit(cache_, surface_, surface_.rect());
}

void MorphCanvas::surfaceToCache()
{
    cache_ = surface_.copy();
    cacheStale_ = false;
}

void MorphCanvas::refreshCache(const MorphSettings &s)
{
    // With a picture set, the surface must already show it, because the cache is taken from the
    // surface; otherwise the plain gradient is enough.
    if (s.picture.isSet())
        surfaceToCache();
    else
        backgroundToCache();
}

void MorphCanvas::paintBackground(const MorphSettings &s, QRect area)
{
    blit(background_, surface_, area);
    if (s.picture.isSet())
        paintPicture(s);
}

void MorphCanvas::paintPicture(const MorphSettings &s)
{
    const QImage &picture = s.picture.image();
    const int bw = s.borderWidth;
    const int w = surface_.width();
    const int h = surface_.height();
    QPainter p(&surface_);
    switch (s.pictureMode) {
    case 0:
        p.drawImage(0, 0, picture);
        break;
    case 1: {
        // The picture is stretched into the rectangle starting at (bw, bw) whose size is the
        // surface's minus bw. An invalid rectangle, such as one with bw at or beyond the surface's
        // width, draws nothing.
        const QRect target(bw, bw, w - bw, h - bw);
        if (target.isValid())
            p.drawImage(target, picture);
        break;
    }
    case 2:
        // Only a bitmap can become the tile; anything else keeps the last one.
        if (s.picture.kind() == MorphPicture::Kind::Bitmap)
            tile_ = picture.convertToFormat(QImage::Format_RGB888)
                        .convertToFormat(QImage::Format_RGB32);
        // The brush origin at (bw, bw) starts the tiling at the inner corner. QRect's two-point
        // corners are inclusive, so bw pixels stay untouched on every side.
        if (!tile_.isNull()) {
            p.setBrushOrigin(bw, bw);
            p.fillRect(QRect(QPoint(bw, bw), QPoint(w - bw - 1, h - bw - 1)), QBrush(tile_));
        }
        break;
    default:
        break;
    }
}

void MorphCanvas::drawBorderAndOutline(const MorphSettings &s)
{
    const int w = surface_.width();
    const int h = surface_.height();
    const int bw = s.borderWidth;
    const QRect all = surface_.rect();
    // The border is the outer rounded rectangle minus the same shape inset by bw. The outer one is
    // kept as the outline that visible() masks with.
    const PixelRegion outer = PixelRegion::roundedRect(0, 0, w, h, s.curveTopLeft, s.curveTopRight,
                                                       s.curveBottomLeft, s.curveBottomRight, all);
    const PixelRegion inner = PixelRegion::roundedRect(bw, bw, w - bw, h - bw, s.curveTopLeft,
                                                       s.curveTopRight, s.curveBottomLeft,
                                                       s.curveBottomRight, all);
    outer.subtracted(inner).fill(surface_, QPoint(), SystemColour::translate(s.borderColor));
    outline_ = outer;
}

void MorphCanvas::restoreRect(QRect area)
{
    blit(cache_, surface_, area);
}

void MorphCanvas::restoreUnder(const PixelRegion &shape, QPoint at)
{
    shape.copy(surface_, at, cache_, surface_.rect(), QPoint(0, 0));
}

void MorphCanvas::paintShape(const MorphSegments::ShapeSet &set, MorphSegments::Shape shape,
                             QPoint at, Lit lit, const Ink &ink)
{
    const PixelRegion &fill = set.fill[std::size_t(shape)];
    const PixelRegion &frame = set.frame[std::size_t(shape)];
    // An unlit shape shows only its burn-in colour, and never in the 3D style. In the outline
    // style only the frame is burnt in.
    if (lit == Lit::Off) {
        if (!ink.showBurnIn || ink.fillStyle == 2)
            return;
        (ink.fillStyle == 0 ? frame : fill).fill(surface_, at, ink.burnIn);
        return;
    }
    if (ink.fillStyle == 0) {
        frame.fill(surface_, at, ink.lit);
        return;
    }
    // The thousands separator is always drawn solid, even in the 3D style.
    if (ink.fillStyle != 2 || shape == MorphSegments::ThousandsSeparator) {
        fill.fill(surface_, at, ink.lit);
        return;
    }
    const bool exponent = ink.row == Row::Exponent;
    // Shapes that are neither vertical nor horizontal fall to the default case and take the Point
    // block.
    Strip strip = Point;
    switch (shape) {
    case MorphSegments::VerticalHexagon:
    case MorphSegments::RightTrapezoid:
    case MorphSegments::LeftTrapezoid:
    case MorphSegments::VerticalRect:
        strip = exponent ? ExponentVertical : MainVertical;
        break;
    case MorphSegments::HorizontalHexagon:
    case MorphSegments::TopTrapezoid:
    case MorphSegments::BottomTrapezoid:
    case MorphSegments::HorizontalRect:
        strip = exponent ? ExponentHorizontal : MainHorizontal;
        break;
    default:
        break;
    }
    const QImage &image = strips_[strip];
    fill.copy(surface_, at, image, QRect(at, image.size()), QPoint(0, 0));
}
