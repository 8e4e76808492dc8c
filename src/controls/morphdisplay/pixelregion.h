#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <span>
#include <vector>

// A set of whole pixels kept as sorted horizontal runs per row. Polygons are filled by
// the non-zero winding rule with a pixel counted in when its centre lies inside; a centre
// exactly on an edge counts for left and top edges only, so a shape's far (right and
// bottom) edges are excluded and integer corner coordinates land on the pixels they name.
class PixelRegion
{
public:
    struct Span
    {
        int x0; // first pixel
        int x1; // one past the last pixel
    };

    PixelRegion() = default;

    // Pixels x0..x1-1 by y0..y1-1.
    static PixelRegion rect(int x0, int y0, int x1, int y1);
    static PixelRegion polygon(std::span<const QPoint> points);
    // The rectangle left..right-1 by top..bottom-1 with each corner square trimmed to the
    // circle inscribed in a box of twice its radius; the right and bottom circles sit one
    // pixel further out, as the outline of the display has always been drawn.
    // Only the part inside clip is made.
    static PixelRegion roundedRect(int left, int top, int right, int bottom, int topLeft,
                                   int topRight, int bottomLeft, int bottomRight, QRect clip);

    bool isEmpty() const;
    bool contains(int x, int y) const;
    QRect bounds() const;
    int pixelCount() const;

    PixelRegion translated(int dx, int dy) const;
    PixelRegion intersected(const PixelRegion &other) const;
    PixelRegion subtracted(const PixelRegion &other) const;
    // The pixels of the region that touch a pixel outside it, left, right, above or below.
    PixelRegion frame() const;

    // Paints the region moved by offset; pixels outside the image are skipped.
    void fill(QImage &image, QPoint offset, QRgb colour) const;
    // Copies into the region moved by offset, limited to destRect, taking each pixel from
    // source at (p - destRect.topLeft() + sourceAt); pixels outside either image are left.
    void copy(QImage &dest, QPoint offset, const QImage &source, QRect destRect,
              QPoint sourceAt) const;
    // Clears every pixel of a 32-bit image that lies outside the region to transparent.
    void maskOutside(QImage &image) const;

private:
    using Row = std::vector<Span>;

    static Row rowAnd(const Row &a, const Row &b);
    static Row rowMinus(const Row &a, const Row &b);
    static Row shifted(const Row &row, int dx);
    const Row *rowAt(int y) const;
    void trim();

    int top_ = 0;
    std::vector<Row> rows_; // rows_[i] is pixel row top_ + i
};
