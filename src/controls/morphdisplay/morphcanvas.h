#pragma once

#include "controls/morphdisplay/morphsegments.h"
#include "controls/morphdisplay/morphsettings.h"
#include "controls/morphdisplay/pixelregion.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <array>

// The display's pixels: the persistent surface it draws into, the background gradient,
// the background cache that every erase copies from, the 3D segment strips, the tile
// picture and the rounded outline. It paints one shape lit or unlit in the three fill
// styles; what to paint where is MorphRenderer's business.
class MorphCanvas
{
public:
    enum class Lit
    {
        Off,
        On,
    };

    enum class Row
    {
        Main,
        Exponent,
    };

    // The colours and style a shape is painted with.
    struct Ink
    {
        int fillStyle = 1; // 0 outline, 2 3D, anything else solid
        bool showBurnIn = true;
        QRgb lit = 0;
        QRgb burnIn = 0;
        Row row = Row::Main;
    };

    QSize size() const { return surface_.size(); }
    void resize(QSize size);

    // The surface as the host sees it: transparent outside the outline.
    QImage visible() const;
    const QImage &surface() const { return surface_; }
    const QImage &cache() const { return cache_; }

    void regenerateBackground(const MorphSettings &s);
    // New, blank background cache and 3D images at their sizes.
    void recreateOffscreen();
    void build3DStrips(const MorphSettings &s);

    void backgroundToCache();
    void cacheToSurface();
    void surfaceToCache();
    // The cache only follows a background regenerated outside a rebuild when asked to.
    bool cacheIsStale() const { return cacheStale_; }
    void refreshCache(const MorphSettings &s);

    // The gradient, then the picture by its mode when one is set.
    void paintBackground(const MorphSettings &s, QRect area);
    void drawBorderAndOutline(const MorphSettings &s);

    void restoreRect(QRect area);
    void restoreUnder(const PixelRegion &shape, QPoint at);
    void paintShape(const MorphSegments::ShapeSet &set, MorphSegments::Shape shape, QPoint at,
                    Lit lit, const Ink &ink);

private:
    enum Strip
    {
        MainHorizontal,
        MainVertical,
        ExponentHorizontal,
        ExponentVertical,
        Point,
        StripCount,
    };

    void paintPicture(const MorphSettings &s);

    QImage surface_;    // RGB32, the logical size
    QImage background_; // RGB32 gradient at the size it was last made
    QImage cache_;      // RGB32 background without digits
    std::array<QImage, StripCount> strips_;
    QImage tile_;       // the last bitmap picture, 24-bit, kept for the tiled mode
    PixelRegion outline_;
    bool cacheStale_ = false;
};
