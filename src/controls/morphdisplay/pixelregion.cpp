/*
 * Represents a set of pixels as rows of half-open spans, ordered left to right without overlap,
 * starting at row top_. Regions come from rect, from polygon (scan conversion at pixel centres
 * with the nonzero winding rule) or from roundedRect. They are combined row by row with
 * intersected and subtracted and outlined by frame. fill, copy and maskOutside write them into
 * 32-bit QImages. Coordinates are clamped to plus or minus kLimit, and trim keeps the first and
 * last rows non-empty, so an empty region holds no rows.
 */
#include "controls/morphdisplay/pixelregion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Shapes never need more than this many pixels either way of their origin; the bound
// keeps absurd sizes from turning into billions of rows.
constexpr int kLimit = 1 << 16;

int clampCoord(std::int64_t v)
{
    return int(std::clamp<std::int64_t>(v, -kLimit, kLimit));
}

// ceil(num / den) for den > 0.
std::int64_t ceilDiv(std::int64_t num, std::int64_t den)
{
    // Division truncates toward zero, which is already the ceiling for a negative quotient, so
    // only a positive num with a remainder is raised: 7 / 2 gives 4, -7 / 2 gives -3.
    std::int64_t q = num / den;
    if (num % den != 0 && num > 0)
        ++q;
    return q;
}

std::int64_t square(std::int64_t v)
{
    return v * v;
}

} // namespace

// Both ends are exclusive: rect(0, 0, 3, 2) is two rows of span [0, 3), six pixels, and a zero or
// negative width or height gives an empty region.
PixelRegion PixelRegion::rect(int x0, int y0, int x1, int y1)
{
    PixelRegion r;
    x0 = clampCoord(x0);
    x1 = clampCoord(x1);
    y0 = clampCoord(y0);
    y1 = clampCoord(y1);
    if (x0 >= x1 || y0 >= y1)
        return r;
    r.top_ = y0;
    r.rows_.assign(std::size_t(y1 - y0), Row{Span{x0, x1}});
    return r;
}

PixelRegion PixelRegion::polygon(std::span<const QPoint> corners)
{
    PixelRegion r;
    // Fewer than three corners, or corners all on one row, enclose no pixel centre.
    if (corners.size() < 3)
        return r;
    std::vector<QPoint> points;
    points.reserve(corners.size());
    for (const QPoint &p : corners)
        points.emplace_back(clampCoord(p.x()), clampCoord(p.y()));
    int yMin = points[0].y();
    int yMax = yMin;
    for (const QPoint &p : points) {
        yMin = std::min(yMin, p.y());
        yMax = std::max(yMax, p.y());
    }
    if (yMin >= yMax)
        return r;

    struct Crossing
    {
        std::int64_t x; // first pixel whose centre is right of (or on) the edge
        int dir;
    };
    std::vector<Crossing> crossings;
    r.top_ = yMin;
    r.rows_.resize(std::size_t(yMax - yMin));
    for (int y = yMin; y < yMax; ++y) {
        crossings.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const QPoint a = points[i];
            const QPoint b = points[(i + 1) % points.size()];
            // Horizontal edges lie on whole rows and never cross a centre line.
            if (a.y() == b.y())
                continue;
            // The scan line runs through the pixel centres, y + 1/2; with whole-number
            // vertices it never meets a vertex, so no end-point rule is needed.
            const std::int64_t twiceCentre = 2 * std::int64_t(y) + 1;
            if (twiceCentre <= 2 * std::int64_t(std::min(a.y(), b.y()))
                || twiceCentre >= 2 * std::int64_t(std::max(a.y(), b.y())))
                continue;
            const std::int64_t dy = std::int64_t(b.y()) - a.y();
            const std::int64_t dx = std::int64_t(b.x()) - a.x();
            // Crossing at X = a.x + (y + 1/2 - a.y) dx / dy; the first pixel at or right of
            // it is ceil(X - 1/2), worked out exactly over the denominator 2 dy.
            std::int64_t num = 2 * std::int64_t(a.x()) * dy + (twiceCentre - 2 * std::int64_t(a.y())) * dx - dy;
            // Edge (0,0) to (4,4) on row 1: twiceCentre 3, num 0 + 12 - 4 = 8, den 8, so the first
            // pixel is 1 for a crossing at X 1.5.
            std::int64_t den = 2 * dy;
            // ceilDiv needs a positive divisor, so both signs flip together.
            if (den < 0) {
                num = -num;
                den = -den;
            }
            // Downward edges count +1 and upward ones -1 toward the winding number.
            crossings.push_back({ceilDiv(num, den), dy > 0 ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing &l, const Crossing &r) { return l.x < r.x; });
        Row &row = r.rows_[std::size_t(y - yMin)];
        int winding = 0;
        std::int64_t start = 0;
        for (const Crossing &c : crossings) {
            const int before = winding;
            winding += c.dir;
            // A span opens where the winding number leaves zero and closes where it returns, so
            // overlapping loops fill once, whichever way the corners run.
            if (before == 0 && winding != 0) {
                start = c.x;
            } else if (before != 0 && winding == 0) {
                const int x0 = clampCoord(start);
                const int x1 = clampCoord(c.x);
                if (x0 >= x1)
                    continue;
                // A span touching or overlapping the previous one is merged into it, keeping the
                // row ordered and disjoint.
                if (!row.empty() && row.back().x1 >= x0)
                    row.back().x1 = std::max(row.back().x1, x1);
                else
                    row.push_back({x0, x1});
            }
        }
    }
    r.trim();
    return r;
}

PixelRegion PixelRegion::roundedRect(int left, int top, int right, int bottom, int topLeft,
                                     int topRight, int bottomLeft, int bottomRight, QRect clip)
{
    // Starts from the rectangle cut to clip, whose right and bottom are inclusive in QRect and so
    // gain 1; the corner circles then narrow each remaining row.
    PixelRegion r = rect(std::max(left, clip.left()), std::max(top, clip.top()),
                         clampCoord(std::min<std::int64_t>(right, std::int64_t(clip.right()) + 1)),
                         clampCoord(std::min<std::int64_t>(bottom, std::int64_t(clip.bottom()) + 1)));
    if (r.isEmpty())
        return r;
    const std::int64_t l = clampCoord(left), t = clampCoord(top);
    const std::int64_t rt = clampCoord(right), b = clampCoord(bottom);
    // A radius past the limit trims the same pixels as the limit itself would.
    auto radius = [](int v) { return std::int64_t(std::clamp(v, 0, kLimit)); };
    const std::int64_t tl = radius(topLeft), tr = radius(topRight);
    const std::int64_t bl = radius(bottomLeft), br = radius(bottomRight);

    // A pixel is kept when its centre lies inside the circle of centre (cx, cy) and
    // radius rad: in doubled coordinates (2x + 1 - 2cx)^2 + (2y + 1 - 2cy)^2 < 4 rad^2.
    // An odd-plus-odd sum of squares never equals 4 rad^2, so no centre is on a circle.
    // reach() is the largest |2x + 1 - 2cx| kept on row y, or -1 when none is.
    auto reach = [](std::int64_t y, std::int64_t cy, std::int64_t rad) -> std::int64_t {
        const std::int64_t room = 4 * rad * rad - square(2 * y + 1 - 2 * cy);
        if (room < 0)
            return -1;
        // The double square root can be off by one for large room, so the two loops settle m on
        // the exact integer root.
        auto m = std::int64_t(std::sqrt(double(room)));
        while (m * m > room)
            --m;
        while ((m + 1) * (m + 1) <= room)
            ++m;
        return m;
    };
    // First kept pixel of a left corner's square, one past the last of a right one's.
    auto leftCut = [&](std::int64_t y, std::int64_t cx, std::int64_t cy, std::int64_t rad) {
        // Worked case l 0, t 0, radius 2, centre (2, 2): row 0 has room 16 - 9 = 7, m 2, num 1, so
        // it starts at x 1; row 1 has room 15, m 3, num 0 and starts at 0. A row the circle misses
        // loses the whole corner square, up to l + rad.
        const std::int64_t m = reach(y, cy, rad);
        const std::int64_t end = std::min(l + rad, rt);
        if (m < 0)
            return end;
        // 2x + 1 >= 2cx - m
        const std::int64_t num = 2 * cx - m - 1;
        // Both forms round num / 2 up: 1 gives 1, -3 gives -1.
        return std::clamp<std::int64_t>(num >= 0 ? (num + 1) / 2 : -((-num) / 2), l, end);
    };
    auto rightCut = [&](std::int64_t y, std::int64_t cx, std::int64_t cy, std::int64_t rad) {
        const std::int64_t m = reach(y, cy, rad);
        const std::int64_t start = std::max(rt - rad, l);
        if (m < 0)
            return start;
        // 2x + 1 <= 2cx + m
        const std::int64_t num = 2 * cx + m - 1;
        // Rounds num / 2 down for either sign to get the last kept pixel, which the return makes
        // exclusive by adding 1.
        const std::int64_t last = num >= 0 ? num / 2 : -((-num + 1) / 2);
        return std::clamp<std::int64_t>(last + 1, start, rt);
    };
    for (std::size_t i = 0; i < r.rows_.size(); ++i) {
        const std::int64_t y = r.top_ + std::int64_t(i);
        std::int64_t x0 = l;
        std::int64_t x1 = rt;
        // Each corner narrows only rows within its radius of its edge; where top and bottom radii
        // overlap on a short rectangle, both apply and the tighter bound wins.
        if (y < t + tl)
            x0 = std::max(x0, leftCut(y, l + tl, t + tl, tl));
        if (y >= b - bl)
            x0 = std::max(x0, leftCut(y, l + bl, b - bl + 1, bl));
        if (y < t + tr)
            x1 = std::min(x1, rightCut(y, rt - tr + 1, t + tr, tr));
        if (y >= b - br)
            x1 = std::min(x1, rightCut(y, rt - br + 1, b - br + 1, br));
        // The cuts are measured from the unclipped edges, so the row is clipped to clip again.
        x0 = std::max<std::int64_t>(x0, clip.left());
        x1 = std::min<std::int64_t>(x1, std::int64_t(clip.right()) + 1);
        Row &row = r.rows_[i];
        row.clear();
        if (x0 < x1)
            row.push_back({int(x0), int(x1)});
    }
    r.trim();
    return r;
}

bool PixelRegion::isEmpty() const
{
    return rows_.empty();
}

const PixelRegion::Row *PixelRegion::rowAt(int y) const
{
    if (y < top_ || y >= top_ + int(rows_.size()))
        return nullptr;
    return &rows_[std::size_t(y - top_)];
}

bool PixelRegion::contains(int x, int y) const
{
    const Row *row = rowAt(y);
    if (!row)
        return false;
    return std::any_of(row->begin(), row->end(),
                       [x](const Span &s) { return x >= s.x0 && x < s.x1; });
}

// QRect is inclusive, hence x1 - 1; inner rows may be empty and are skipped, while trim guarantees
// spans in the first and last rows.
QRect PixelRegion::bounds() const
{
    if (rows_.empty())
        return {};
    int x0 = kLimit;
    int x1 = -kLimit;
    for (const Row &row : rows_) {
        if (row.empty())
            continue;
        x0 = std::min(x0, row.front().x0);
        x1 = std::max(x1, row.back().x1);
    }
    return QRect(QPoint(x0, top_), QPoint(x1 - 1, top_ + int(rows_.size()) - 1));
}

int PixelRegion::pixelCount() const
{
    int n = 0;
    for (const Row &row : rows_)
        for (const Span &s : row)
            n += s.x1 - s.x0;
    return n;
}

PixelRegion PixelRegion::translated(int dx, int dy) const
{
    // Shifting spans leaves every row as empty or filled as before, so no trim is needed.
    PixelRegion r;
    r.top_ = top_ + dy;
    r.rows_.reserve(rows_.size());
    for (const Row &row : rows_)
        r.rows_.push_back(shifted(row, dx));
    return r;
}

PixelRegion::Row PixelRegion::shifted(const Row &row, int dx)
{
    Row out = row;
    for (Span &s : out) {
        s.x0 += dx;
        s.x1 += dx;
    }
    return out;
}

// Walks both ordered rows at once, keeping each overlap and advancing whichever span ends first:
// [0,5), [7,9) and [3,8) give [3,5), [7,8).
PixelRegion::Row PixelRegion::rowAnd(const Row &a, const Row &b)
{
    Row out;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const int x0 = std::max(a[i].x0, b[j].x0);
        const int x1 = std::min(a[i].x1, b[j].x1);
        if (x0 < x1)
            out.push_back({x0, x1});
        if (a[i].x1 < b[j].x1)
            ++i;
        else
            ++j;
    }
    return out;
}

// For each span of a, skips the b spans ending before it and emits the gaps around the ones that
// overlap it: [0,10) minus [2,4), [6,8) gives [0,2), [4,6), [8,10). j only moves forward, which
// relies on a being ordered.
PixelRegion::Row PixelRegion::rowMinus(const Row &a, const Row &b)
{
    Row out;
    std::size_t j = 0;
    for (Span s : a) {
        while (j < b.size() && b[j].x1 <= s.x0)
            ++j;
        std::size_t k = j;
        while (k < b.size() && b[k].x0 < s.x1) {
            if (b[k].x0 > s.x0)
                out.push_back({s.x0, b[k].x0});
            s.x0 = std::max(s.x0, b[k].x1);
            ++k;
        }
        if (s.x0 < s.x1)
            out.push_back(s);
    }
    return out;
}

PixelRegion PixelRegion::intersected(const PixelRegion &other) const
{
    PixelRegion r;
    r.top_ = top_;
    r.rows_.resize(rows_.size());
    // Rows outside other stay empty and are trimmed away.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (const Row *o = other.rowAt(top_ + int(i)))
            r.rows_[i] = rowAnd(rows_[i], *o);
    r.trim();
    return r;
}

PixelRegion PixelRegion::subtracted(const PixelRegion &other) const
{
    PixelRegion r;
    r.top_ = top_;
    r.rows_.resize(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row *o = other.rowAt(top_ + int(i));
        r.rows_[i] = o ? rowMinus(rows_[i], *o) : rows_[i];
    }
    r.trim();
    return r;
}

// A pixel is interior when it and its left, right, upper and lower neighbours all belong to the
// region, and the frame is the rest. Rows beyond either end count as empty, so a 4 by 3 rectangle
// has 2 interior pixels and a frame of 10.
PixelRegion PixelRegion::frame() const
{
    PixelRegion r;
    r.top_ = top_;
    r.rows_.resize(rows_.size());
    const Row none;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row &row = rows_[i];
        const Row &above = i > 0 ? rows_[i - 1] : none;
        const Row &below = i + 1 < rows_.size() ? rows_[i + 1] : none;
        Row inner = rowAnd(row, shifted(row, 1));
        inner = rowAnd(inner, shifted(row, -1));
        inner = rowAnd(inner, above);
        inner = rowAnd(inner, below);
        r.rows_[i] = rowMinus(row, inner);
    }
    r.trim();
    return r;
}

void PixelRegion::trim()
{
    std::size_t first = 0;
    while (first < rows_.size() && rows_[first].empty())
        ++first;
    std::size_t last = rows_.size();
    while (last > first && rows_[last - 1].empty())
        --last;
    if (first == last) {
        rows_.clear();
        top_ = 0;
        return;
    }
    // The tail goes first so the front erase shifts fewer elements.
    rows_.erase(rows_.begin() + std::ptrdiff_t(last), rows_.end());
    rows_.erase(rows_.begin(), rows_.begin() + std::ptrdiff_t(first));
    top_ += int(first);
}

// Does nothing unless the image has 32 bits per pixel; rows and spans are clipped to the image, so
// a region may hang over its edges.
void PixelRegion::fill(QImage &image, QPoint offset, QRgb colour) const
{
    if (image.isNull() || image.depth() != 32)
        return;
    const int w = image.width();
    const int h = image.height();
    // One detach for the whole shape rather than one per row.
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const int y = top_ + int(i) + offset.y();
        if (y < 0 || y >= h)
            continue;
        auto *line = reinterpret_cast<QRgb *>(bits + y * stride);
        for (const Span &s : rows_[i]) {
            const int x0 = std::max(0, s.x0 + offset.x());
            const int x1 = std::min(w, s.x1 + offset.x());
            if (x0 < x1)
                std::fill(line + x0, line + x1, colour);
        }
    }
}

// destRect's top left shows source point sourceAt, so dest (x, y) reads source (x, y) + delta:
// with destRect at (10, 10) and sourceAt (0, 0), dest (12, 15) reads source (2, 5). Only pixels
// inside the region, destRect, dest and the mapped source are written.
void PixelRegion::copy(QImage &dest, QPoint offset, const QImage &source, QRect destRect,
                       QPoint sourceAt) const
{
    if (dest.isNull() || source.isNull() || dest.depth() != 32 || source.depth() != 32)
        return;
    // Dest pixels that map onto the source image at all.
    const QRect fromSource = source.rect().translated(destRect.topLeft() - sourceAt);
    const QRect clip = destRect.intersected(dest.rect()).intersected(fromSource);
    if (clip.isEmpty())
        return;
    const QPoint delta = sourceAt - destRect.topLeft();
    uchar *toBits = dest.bits();
    const uchar *fromBits = source.constBits();
    const qsizetype toStride = dest.bytesPerLine();
    const qsizetype fromStride = source.bytesPerLine();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const int y = top_ + int(i) + offset.y();
        if (y < clip.top() || y > clip.bottom())
            continue;
        auto *to = reinterpret_cast<QRgb *>(toBits + y * toStride);
        const auto *from = reinterpret_cast<const QRgb *>(fromBits + (y + delta.y()) * fromStride);
        for (const Span &s : rows_[i]) {
            const int x0 = std::max(clip.left(), s.x0 + offset.x());
            const int x1 = std::min(clip.right() + 1, s.x1 + offset.x());
            if (x0 < x1)
                std::memcpy(to + x0, from + x0 + delta.x(), std::size_t(x1 - x0) * sizeof(QRgb));
        }
    }
}

// Sets every pixel outside the region to 0; image rows with no stored row are cleared whole, and
// the gaps before, between and after spans are cleared too.
void PixelRegion::maskOutside(QImage &image) const
{
    if (image.isNull() || image.depth() != 32)
        return;
    const int w = image.width();
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        int x = 0;
        if (const Row *row = rowAt(y)) {
            for (const Span &s : *row) {
                const int x0 = std::clamp(s.x0, 0, w);
                if (x < x0)
                    std::fill(line + x, line + x0, QRgb(0));
                x = std::max(x, std::clamp(s.x1, 0, w));
            }
        }
        if (x < w)
            std::fill(line + x, line + w, QRgb(0));
    }
}
