/*
 * Paints the dial pictures for styles 0 to 3, one per side, because each side has its own pivot.
 * Each style fills its face and then calls drawScale. drawScale places the marks by the VU voltage
 * law between the rest angle and the full-scale angle that sweep takes from the style's point
 * table. floodFill is a span fill that Meter uses to recolour style 2's round dial corners from
 * the seeds given by cornerSeeds.
 */
#include "controls/meter/meterdials.h"

#include "controls/common/systemcolour.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Start points in style 2's picture for Meter::paintCorners.
constexpr std::array<QPoint, 4> kCornerSeeds{{{0, 0}, {91, 0}, {8, 85}, {87, 89}}};

struct ScaleLook
{
    double radius;      // of the scale line, pixels from the pivot
    double tick;        // length of a major mark, outward
    int fontPx;         // 0: no figures
    QColor line;
    QColor red;
    double lineWidth;
    double redWidth;
};

struct Mark
{
    int db;
    bool major;
    const char *text;
};

// dB readings on the scale. Major marks are longer and always carry their figure, while minor
// figures appear only at a font of 8 px or more, and -4 has none.
constexpr Mark kMarks[] = {
    {-20, true, "20"}, {-10, true, "10"}, {-7, true, "7"}, {-5, true, "5"}, {-4, false, nullptr},
    {-3, true, "3"},   {-2, false, "2"},  {-1, false, "1"}, {0, true, "0"},  {1, false, "1"},
    {2, false, "2"},   {3, true, "+3"},
};

// Degrees counter-clockwise from the right, as seen on screen (y grows downward).
double angleTo(QPointF from, QPointF to)
{
    // The y difference is negated because screen y grows downward, so a point straight above gives
    // 90.
    return std::atan2(from.y() - to.y(), to.x() - from.x()) * 180.0 / kPi;
}

QPointF polar(QPointF centre, double radius, double degrees)
{
    const double a = degrees * kPi / 180.0;
    // The inverse of angleTo: for the same centre and radius, polar(c, r, angleTo(c, p)) returns
    // p.
    return {centre.x() + radius * std::cos(a), centre.y() - radius * std::sin(a)};
}

// Where on the sweep a VU reading stands: the needle's deflection grows with the voltage,
// and full scale is +3.
double fraction(double db)
{
    // Examples: +3 dB gives 1, 0 dB gives about 0.708, and -20 dB gives about 0.071.
    return std::pow(10.0, (db - 3.0) / 20.0);
}

void drawScale(QPainter &p, QPointF pivot, double from, double to, const ScaleLook &look)
{
    // Interpolates linearly between the rest angle and the full-scale angle.
    const auto at = [&](double f) { return from + (to - from) * f; };
    const QRectF circle(pivot.x() - look.radius, pivot.y() - look.radius, 2 * look.radius, 2 * look.radius);
    const double zero = at(fraction(0));

    // Red band from 0 upward, just outside the line.
    const double redR = look.radius + look.redWidth / 2;
    const QRectF redCircle(pivot.x() - redR, pivot.y() - redR, 2 * redR, 2 * redR);
    p.setPen(QPen(look.red, look.redWidth, Qt::SolidLine, Qt::FlatCap));
    // drawArc works in sixteenths of a degree. Both spans are differences of angles, so the red
    // arc (full scale to 0) and the line (0 to rest) meet at 0 dB without overlapping.
    p.drawArc(redCircle, int(std::lround(to * 16)), int(std::lround((zero - to) * 16)));

    p.setPen(QPen(look.line, look.lineWidth, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(circle, int(std::lround(zero * 16)), int(std::lround((from - zero) * 16)));

    QFont font(QStringLiteral("Sans Serif"));
    // The max with 1 keeps the pixel size valid when fontPx is 0; no figures are drawn in that
    // case anyway.
    font.setPixelSize(std::max(1, look.fontPx));
    font.setBold(true);
    p.setFont(font);
    for (const Mark &m : kMarks) {
        const double a = at(fraction(m.db));
        // Only readings above 0 dB are drawn in red.
        const QColor c = m.db > 0 ? look.red : look.line;
        const double length = m.major ? look.tick : look.tick * 0.6;
        p.setPen(QPen(c, look.lineWidth, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(polar(pivot, look.radius, a), polar(pivot, look.radius + length, a));
        if (look.fontPx > 0 && m.text && (m.major || look.fontPx >= 8)) {
            // The figure is centred just past a major mark's length, in a box 6 fontPx wide and 2
            // fontPx tall.
            const QPointF centre = polar(pivot, look.radius + look.tick + look.fontPx * 0.75, a);
            const QRectF box(centre.x() - 3 * look.fontPx, centre.y() - look.fontPx, 6 * look.fontPx, 2 * look.fontPx);
            p.drawText(box, Qt::AlignCenter, QString::fromLatin1(m.text));
        }
    }
}

// The sweep of a style: from the rest point to the last point of its table, or, where
// the table stops short of full scale, mirrored about the vertical.
std::pair<double, double> sweep(const MeterStyle &s, QPointF pivot, bool mirrored)
{
    // The points are a flat x, y list, so point i sits at indices 2i and 2i+1.
    const auto point = [&](size_t i) { return QPointF(s.points[2 * i], s.points[2 * i + 1]); };
    const double from = angleTo(pivot, point(0));
    // When mirrored, a rest angle of 150 gives a full scale of 30.
    const double to = mirrored ? 180.0 - from : angleTo(pivot, point(s.points.size() / 2 - 1));
    return {from, to};
}

void drawLabel(QPainter &p, const QRectF &box, const QString &text, int px, const QColor &c)
{
    QFont font(QStringLiteral("Serif"));
    font.setPixelSize(px);
    font.setBold(true);
    p.setFont(font);
    p.setPen(c);
    p.drawText(box, Qt::AlignCenter, text);
}

void drawStyle0(QPainter &p, const MeterStyle &s, QPointF pivot)
{
    const QRectF r(0, 0, s.picture.width(), s.picture.height());
    p.fillRect(r, QColor(40, 36, 30));
    QLinearGradient face(0, 0, 0, r.height());
    face.setColorAt(0, QColor(250, 241, 208));
    face.setColorAt(1, QColor(226, 212, 170));
    // A 2 px border of the dark fill is left showing.
    p.fillRect(r.adjusted(2, 2, -2, -2), face);
    const auto [from, to] = sweep(s, pivot, false);
    drawScale(p, pivot, from, to, {40, 4, 6, QColor(30, 26, 20), QColor(200, 20, 20), 1.0, 2.5});
    drawLabel(p, QRectF(pivot.x() - 12, pivot.y() - 22, 24, 12), QStringLiteral("VU"), 9, QColor(30, 26, 20));
}

void drawStyle1(QPainter &p, const MeterStyle &s, QPointF pivot)
{
    const QRectF r(0, 0, s.picture.width(), s.picture.height());
    QLinearGradient bezel(0, 0, 0, r.height());
    bezel.setColorAt(0, QColor(70, 72, 78));
    bezel.setColorAt(1, QColor(22, 22, 26));
    p.fillRect(r, bezel);
    QLinearGradient face(0, 0, 0, r.height());
    face.setColorAt(0, QColor(22, 26, 34));
    face.setColorAt(1, QColor(8, 10, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawRoundedRect(r.adjusted(4, 4, -4, -4), 6, 6);
    // Style 1's full scale is mirrored from its rest angle rather than read from its table.
    const auto [from, to] = sweep(s, pivot, true);
    drawScale(p, pivot, from, to, {84, 7, 10, QColor(70, 150, 255), QColor(235, 40, 40), 1.5, 4});
    drawLabel(p, QRectF(196, 84, 48, 30), QStringLiteral("VU"), 22, QColor(70, 150, 255));
    // The needle's cover.
    p.setBrush(QColor(40, 42, 48));
    p.setPen(QPen(QColor(90, 92, 100), 1));
    p.drawChord(QRectF(pivot.x() - 16, pivot.y() - 12, 32, 24), 0, 180 * 16);
}

void drawStyle2(QPainter &p, const MeterStyle &s, QPointF pivot)
{
    const QRectF r(0, 0, s.picture.width(), s.picture.height());
    // The corners keep one flat colour, without blended edge pixels, so that they flood.
    p.setRenderHint(QPainter::Antialiasing, false);
    // The corners start in the application's button-face colour, which paintCorners may replace
    // later.
    p.fillRect(r, QColor(SystemColour::translate(0x8000000F)));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(28, 28, 30));
    // The -1 keeps the ellipse's right and bottom edges inside the picture.
    p.drawEllipse(r.adjusted(0, 0, -1, -1));
    p.setRenderHint(QPainter::Antialiasing, true);
    QRadialGradient face(r.center(), 40);
    face.setColorAt(0, QColor(252, 244, 214));
    face.setColorAt(1, QColor(228, 214, 172));
    p.setBrush(face);
    p.drawEllipse(r.center(), 40, 40);
    const auto [from, to] = sweep(s, pivot, false);
    drawScale(p, pivot, from, to, {38, 4, 6, QColor(30, 26, 20), QColor(200, 20, 20), 1.0, 2.5});
    drawLabel(p, QRectF(pivot.x() - 10, pivot.y() - 20, 20, 10), QStringLiteral("VU"), 8, QColor(30, 26, 20));
}

void drawStyle3(QPainter &p, const MeterStyle &s, QPointF pivot)
{
    const QRectF r(0, 0, s.picture.width(), s.picture.height());
    p.fillRect(r, QColor(30, 22, 12));
    QRadialGradient glow(QPointF(r.center().x(), r.bottom()), r.width() * 0.75);
    glow.setColorAt(0, QColor(255, 214, 120));
    glow.setColorAt(0.6, QColor(244, 168, 52));
    glow.setColorAt(1, QColor(170, 96, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 4, 4);
    const auto [from, to] = sweep(s, pivot, false);
    drawScale(p, pivot, from, to, {56, 5, 7, QColor(40, 24, 8), QColor(190, 20, 10), 1.2, 3});
    drawLabel(p, QRectF(pivot.x() - 14, r.bottom() - 26, 28, 14), QStringLiteral("VU"), 11, QColor(40, 24, 8));
}

} // namespace

namespace MeterDials {

QImage draw(int style, MeterSide side)
{
    const MeterStyle *s = MeterStyles::find(style);
    if (!s)
        return {};
    // Starts black, so a style that is found but has no case below stays black.
    QImage image(s->picture, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The side picks the pivot, which is the only difference between a style's left and right
    // pictures.
    const QPointF pivot = s->pivot[size_t(side)];
    switch (style) {
    case 0:
        drawStyle0(p, *s, pivot);
        break;
    case 1:
        drawStyle1(p, *s, pivot);
        break;
    case 2:
        drawStyle2(p, *s, pivot);
        break;
    case 3:
        drawStyle3(p, *s, pivot);
        break;
    }
    return image;
}

std::span<const QPoint> cornerSeeds()
{
    return kCornerSeeds;
}

void floodFill(QImage &image, QPoint seed, QRgb colour)
{
    // A seed outside the picture does nothing. Other formats are converted so that each scan line
    // can be read as 32-bit QRgb.
    if (!image.rect().contains(seed))
        return;
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb target = image.pixel(seed);
    // Without this check, filled pixels would still match the target and the loop would never end.
    if (target == colour)
        return;
    // Span fill: each popped seed fills its whole run and queues the runs above and below.
    std::vector<QPoint> stack{seed};
    while (!stack.empty()) {
        const QPoint at = stack.back();
        stack.pop_back();
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(at.y()));
        // A seed may already have been filled by an earlier run, so it is skipped.
        if (line[at.x()] != target)
            continue;
        int left = at.x(), right = at.x();
        while (left > 0 && line[left - 1] == target)
            --left;
        while (right + 1 < image.width() && line[right + 1] == target)
            ++right;
        for (int x = left; x <= right; ++x)
            line[x] = colour;
        for (const int y : {at.y() - 1, at.y() + 1}) {
            if (y < 0 || y >= image.height())
                continue;
            const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = left; x <= right; ++x)
                if (row[x] == target && (x == left || row[x - 1] != target))
                    stack.push_back({x, y});
        }
    }
}

} // namespace MeterDials
