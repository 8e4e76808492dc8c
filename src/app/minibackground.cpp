/*
 * Paints the mini window's backdrop in twips of a fixed 7410 by 12135 design, scales it to the
 * widget's size, and reports left clicks as clicked(). Painting runs from back to front: metal
 * plate, corner screws, lettering, a name plate, the read-out window with its captions and lamps,
 * a speaker grille, and a striped band. kReadouts is shared with Form2, which places its labels
 * from the same twips rectangles that position the captions drawn here.
 */
#include "app/minibackground.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {

// The picture is drawn in twips of its design size and scaled to the widget.
constexpr double kWidthTwips = 7410;
constexpr double kHeightTwips = 12135;

// The black read-out window behind the labels and the picture (twips).
const QRectF kWindow(2430, 3120, 2640, 1830);

void setLettering(QPainter &p, double heightTwips, const QColor &colour)
{
    QFont f(QStringLiteral("Sans Serif"));
    f.setBold(true);
    // The pixel size equals the height in twips because the painter is already scaled to twips;
    // for example, 150 twips gives a pixel size of 150 painter units. The floor of 1 keeps the
    // size positive.
    f.setPixelSize(std::max(1, int(heightTwips)));
    p.setFont(f);
    p.setPen(colour);
}

void drawScrew(QPainter &p, const QPointF &c)
{
    // The gradient's centre sits 40 twips up and to the left of the screw's centre, so the head
    // looks lit from the top left.
    QRadialGradient g(c - QPointF(40, 40), 160);
    g.setColorAt(0, QColor(200, 200, 205));
    g.setColorAt(1, QColor(70, 70, 76));
    p.setPen(QPen(QColor(20, 20, 22), 15));
    p.setBrush(g);
    p.drawEllipse(c, 110, 110);
    p.drawLine(c + QPointF(-70, 40), c + QPointF(70, -40));
}

void drawPlate(QPainter &p, const QRectF &r, const QColor &colour, const QString &text, double letterTwips)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, colour.lighter(130));
    g.setColorAt(1, colour.darker(140));
    p.setPen(QPen(QColor(20, 20, 20), 20));
    p.setBrush(g);
    p.drawRoundedRect(r, 60, 60);
    setLettering(p, letterTwips, QColor(245, 245, 235));
    p.drawText(r, Qt::AlignCenter, text);
}

void drawReadoutWindow(QPainter &p)
{
    p.setPen(QPen(QColor(110, 110, 118), 45));
    p.setBrush(Qt::black);
    p.drawRoundedRect(kWindow, 50, 50);
    setLettering(p, 150, QColor(255, 176, 0));
    // Each caption is drawn in a band 210 twips high starting at y 3210, across its read-out's
    // left edge and width. It therefore ends at 3420, just above the labels at y 3450.
    for (const MiniBackground::Readout &r : MiniBackground::kReadouts)
        p.drawText(QRectF(r.twips.left(), 3210, r.twips.width(), 210), Qt::AlignCenter, QString::fromLatin1(r.caption));
    // Three lamps beside the picture.
    const QColor lamps[] = {QColor(0, 255, 0), QColor(255, 176, 0), QColor(255, 40, 20)};
    for (int i = 0; i < 3; ++i) {
        // Lamp centres are 330 twips apart at x 4100, 4430 and 4760, each with a radius of 110.
        const QPointF c(4100 + i * 330, 4300);
        QRadialGradient g(c, 120);
        g.setColorAt(0, lamps[i].lighter(150));
        g.setColorAt(1, lamps[i].darker(250));
        p.setPen(QPen(QColor(40, 40, 40), 15));
        p.setBrush(g);
        p.drawEllipse(c, 110, 110);
    }
}

// A round speaker grille: rings of holes.
void drawGrille(QPainter &p, const QPointF &c, double radius)
{
    QRadialGradient rim(c, radius * 1.08);
    rim.setColorAt(0.9, QColor(50, 50, 56));
    rim.setColorAt(1, QColor(16, 16, 18));
    p.setPen(QPen(QColor(10, 10, 12), 30));
    p.setBrush(rim);
    p.drawEllipse(c, radius * 1.08, radius * 1.08);
    p.setBrush(QColor(14, 14, 16));
    p.drawEllipse(c, radius, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(64, 64, 70));
    // Rings start 160 twips out and step by 190 while staying more than 80 inside the radius. Each
    // ring gets as many holes as fit 190 twips apart around it. With radius 2350 the rings run
    // from 160 to 2250; the first ring gets int(2π·160/190) = 5 holes and the last gets 74.
    for (double ring = 160; ring < radius - 80; ring += 190) {
        const int holes = int(2 * M_PI * ring / 190);
        for (int i = 0; i < holes; ++i) {
            const double a = 2 * M_PI * i / holes;
            p.drawEllipse(c + QPointF(std::cos(a) * ring, std::sin(a) * ring), 45, 45);
        }
    }
    p.drawEllipse(c, 70, 70);
}

void drawStripes(QPainter &p, const QRectF &area)
{
    p.save();
    p.setClipRect(area);
    p.fillRect(area, QColor(20, 20, 22));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 190, 0));
    const double h = area.height();
    // Starting one band height left of the area lets the first slanted stripe enter from the edge,
    // and the clip trims whatever falls outside. Each stripe is half a height wide at both top and
    // bottom.
    for (double x = area.left() - h; x < area.right(); x += h) {
        const double y0 = area.top(), y1 = area.bottom();
        p.drawPolygon(QPolygonF({QPointF(x, y1), QPointF(x + h / 2, y1), QPointF(x + h, y0), QPointF(x + h / 2, y0)}));
    }
    p.restore();
}

} // namespace

const MiniBackground::Readout MiniBackground::kReadouts[3] = {
    {"Label2", "TIME", {2550, 3450, 720, 240}},
    {"Label3", "TOTAL", {3315, 3450, 840, 240}},
    {"Label4", "VOL", {4200, 3450, 750, 240}},
};

MiniBackground::MiniBackground(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture2"));
    setAccessibleName(QStringLiteral("Now playing: click to show the dashboard"));
    // This attribute holds because paintEvent first fills the whole rect with black.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
}

void MiniBackground::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::black);
    // Width and height are scaled separately, so the design stretches to the widget's aspect
    // ratio. From here on, all coordinates are in twips.
    p.scale(width() / kWidthTwips, height() / kHeightTwips);

    const QRectF plate(60, 60, kWidthTwips - 120, kHeightTwips - 120);
    QLinearGradient metal(plate.topLeft(), plate.topRight());
    metal.setColorAt(0, QColor(58, 60, 66));
    metal.setColorAt(0.5, QColor(88, 90, 98));
    metal.setColorAt(1, QColor(46, 48, 54));
    p.setPen(QPen(QColor(130, 130, 140), 30));
    p.setBrush(metal);
    p.drawRoundedRect(plate, 120, 120);

    for (const QPointF &c : {QPointF(330, 330), QPointF(kWidthTwips - 330, 330), QPointF(330, kHeightTwips - 330),
                             QPointF(kWidthTwips - 330, kHeightTwips - 330)})
        drawScrew(p, c);

    setLettering(p, 560, QColor(255, 176, 0));
    p.drawText(QRectF(0, 560, kWidthTwips, 700), Qt::AlignCenter, QStringLiteral("VANTREL"));
    setLettering(p, 220, QColor(200, 200, 205));
    p.drawText(QRectF(0, 1260, kWidthTwips, 300), Qt::AlignCenter, QStringLiteral("TIME MACHINE JUKEBOX"));
    drawPlate(p, QRectF(1500, 2280, kWidthTwips - 3000, 560), QColor(0x10, 0x70, 0x20), QStringLiteral("NOW PLAYING"),
              300);

    drawReadoutWindow(p);
    drawGrille(p, QPointF(kWidthTwips / 2, 7750), 2350);

    setLettering(p, 200, QColor(200, 200, 205));
    p.drawText(QRectF(0, 10450, kWidthTwips, 300), Qt::AlignCenter, QStringLiteral("CLICK TO RETURN"));
    drawStripes(p, QRectF(420, 10950, kWidthTwips - 840, 500));
}

void MiniBackground::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked();
    QWidget::mousePressEvent(event);
}
