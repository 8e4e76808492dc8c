#include "app/dashboardpicture.h"

#include "platform/designsurface.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

struct CircuitRow
{
    const char *title;
    QRect frame;     // twips: the row's frame, inside the jukebox panel that covers it
    QColor plate;    // the title plate over the month column
    QColor lamp;     // its lit colon lamps
    QPoint colon;    // twips: where its colon lamps stand
    QRect month;     // twips: the month label
    QRect displays[4]; // twips: day, year, hour and minute
};

// Each frame lies within the footprint of the jukebox panel shown over it (playlist,
// transport, now playing), so the panels cover the circuits without an edge peeking out,
// and the bottom row ends above the decorative strip, which may stay when the panels go.
// The colon lamps sit exactly under the grey lamp pictures the clock blinks over them.
const CircuitRow kRows[] = {
    {"DESTINATION TIME", {1200, 240, 12855, 1860}, QColor(0xb0, 0x20, 0x10), QColor(0xff, 0x80, 0x00), {12000, 1000},
     {1800, 765, 2295, 1290}, {{4620, 810, 1425, 855}, {6675, 825, 2805, 825}, {10350, 810, 1440, 840}, {12510, 810, 1455, 855}}},
    {"PRESENT TIME", {1200, 2280, 12855, 1980}, QColor(0x10, 0x70, 0x20), QColor(0x00, 0xff, 0x00), {12010, 3120},
     {1560, 2835, 2460, 1005}, {{4560, 2880, 1275, 810}, {6600, 2880, 2745, 870}, {10440, 2880, 1440, 780}, {12480, 2880, 1380, 825}}},
    {"LAST TIME DEPARTED", {1200, 4560, 12855, 1430}, QColor(0xa0, 0x80, 0x10), QColor(0xff, 0xc0, 0x80), {11970, 5160},
     {1545, 4950, 2460, 1005}, {{4575, 4995, 1200, 810}, {6600, 5040, 2655, 720}, {10440, 5000, 1380, 750}, {12480, 5000, 1380, 780}}},
};

struct Heading
{
    const char *text;
    int centre; // twips
};

// Over the four displays; the row's title plate stands over the month.
const Heading kHeadings[] = {
    {"DAY", 5300}, {"YEAR", 8000}, {"HOUR", 11100}, {"MIN", 13200},
};

// The black window around a read-out: a margin on every side, kept inside the frame.
QRectF windowAround(const QRect &display, const QRect &frame)
{
    constexpr int kMargin = 75;
    constexpr int kInset = 45; // from the frame's edge
    const QRect inner = frame.adjusted(kInset, kInset, -kInset, -kInset);
    return QRectF(display.adjusted(-kMargin, -kMargin, kMargin, kMargin).intersected(inner));
}

// Bold sans lettering for the dashboard's engraved labels; sizes are in twips.
void setLabelFont(QPainter &p, int heightTwips, const QColor &colour)
{
    QFont f(QStringLiteral("Sans Serif"));
    f.setBold(true);
    f.setPixelSize(heightTwips);
    p.setFont(f);
    p.setPen(colour);
}

void drawPlate(QPainter &p, const QRectF &r, const QColor &colour, const QString &text, double points)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, colour.lighter(130));
    g.setColorAt(1, colour.darker(140));
    p.setPen(QPen(QColor(20, 20, 20), 15));
    p.setBrush(g);
    p.drawRoundedRect(r, 40, 40);
    setLabelFont(p, int(points * 20) /* twips per point */, QColor(245, 245, 235));
    p.drawText(r, Qt::AlignCenter, text);
}

void drawLamp(QPainter &p, const QRectF &r, const QColor &lit)
{
    QRadialGradient g(r.center(), r.width() / 2);
    g.setColorAt(0, lit.lighter(170));
    g.setColorAt(0.6, lit);
    g.setColorAt(1, lit.darker(300));
    p.setPen(QPen(QColor(10, 10, 10), 12));
    p.setBrush(g);
    p.drawEllipse(r);
}

void drawScrew(QPainter &p, const QPointF &c)
{
    QRadialGradient g(c - QPointF(15, 15), 70);
    g.setColorAt(0, QColor(200, 200, 205));
    g.setColorAt(1, QColor(70, 70, 75));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, 55, 55);
    p.setPen(QPen(QColor(40, 40, 40), 12));
    p.drawLine(c + QPointF(-35, 0), c + QPointF(35, 0));
}

void drawCircuits(QPainter &p)
{
    for (const CircuitRow &row : kRows) {
        const QRectF frame(row.frame);
        QLinearGradient metal(frame.topLeft(), frame.bottomLeft());
        metal.setColorAt(0, QColor(70, 72, 78));
        metal.setColorAt(1, QColor(35, 36, 40));
        p.setPen(QPen(QColor(110, 112, 118), 20));
        p.setBrush(metal);
        p.drawRoundedRect(frame.adjusted(10, 10, -10, -10), 60, 60);
        for (const QPointF c : {frame.topLeft() + QPointF(110, 110), frame.topRight() + QPointF(-110, 110),
                                frame.bottomLeft() + QPointF(110, -110), frame.bottomRight() + QPointF(-110, -110)})
            drawScrew(p, c);

        // The title plate over the month, the column headings over the displays, both in
        // the band above the windows.
        const double band = row.month.top() - 75 - frame.top();
        const QRectF plate(row.month.left() - 40, frame.top() + band * 0.18, row.month.width() + 80, band * 0.64);
        drawPlate(p, plate, row.plate, QString::fromLatin1(row.title), 6.5);
        setLabelFont(p, 150, QColor(220, 220, 210));
        for (const Heading &h : kHeadings)
            p.drawText(QRectF(h.centre - 900, plate.top(), 1800, plate.height()), Qt::AlignCenter, QString::fromLatin1(h.text));

        // Recessed black windows behind the read-outs.
        p.setPen(QPen(QColor(15, 15, 15), 15));
        p.setBrush(QColor(8, 8, 8));
        p.drawRect(windowAround(row.month, row.frame));
        for (const QRect &display : row.displays)
            p.drawRect(windowAround(display, row.frame));

        // The colon: two lit lamps, covered by grey pictures while the colon is "off".
        drawLamp(p, QRectF(row.colon.x() + 30, row.colon.y() + 20, 200, 200), row.lamp);
        drawLamp(p, QRectF(row.colon.x() + 30, row.colon.y() + 260, 200, 200), row.lamp);
    }
}

void drawKeypad(QPainter &p)
{
    // The keypad plate under the `letter` buttons (2130..5190 x 7440..10215).
    const QRectF plate(1950, 7200, 3450, 3250);
    QLinearGradient metal(plate.topLeft(), plate.bottomRight());
    metal.setColorAt(0, QColor(85, 85, 90));
    metal.setColorAt(1, QColor(40, 40, 44));
    p.setPen(QPen(QColor(120, 120, 125), 20));
    p.setBrush(metal);
    p.drawRoundedRect(plate, 100, 100);
    p.setPen(QPen(QColor(20, 20, 20), 15));
    p.setBrush(QColor(25, 25, 28));
    const int columns[3] = {2130, 3285, 4395};
    const int rows[4] = {7440, 8220, 8985, 9780};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            p.drawRoundedRect(QRectF(columns[c] - 40, rows[r] - 40, 830, 515), 40, 40);

    // Lamps beside the keypad: time travel (red), entry (a dark oval: the lit picture
    // covers it once a destination is entered), enter.
    drawLamp(p, QRectF(560, 6920, 700, 575), QColor(255, 30, 20));
    drawLamp(p, QRectF(570, 9090, 650, 455), QColor(80, 80, 76));
    drawLamp(p, QRectF(560, 9680, 680, 560), QColor(60, 200, 60));
    setLabelFont(p, 120, QColor(220, 220, 210));
    p.drawText(QRectF(300, 7520, 1200, 200), Qt::AlignCenter, QStringLiteral("TIME TRAVEL"));
    p.drawText(QRectF(300, 8850, 1200, 200), Qt::AlignCenter, QStringLiteral("ENTERED"));
    p.drawText(QRectF(300, 10260, 1200, 200), Qt::AlignCenter, QStringLiteral("ENTER"));
}

void drawSpeedWindow(QPainter &p)
{
    const QRectF window(11160, 6840, 3360, 1635);
    p.setPen(QPen(QColor(130, 130, 135), 40));
    p.setBrush(QColor(0x40, 0, 0));
    p.drawRoundedRect(window.adjusted(-80, -80, 80, 80), 60, 60);
    setLabelFont(p, 220, QColor(255, 200, 120));
    p.drawText(QRectF(window.right() - 900, window.bottom() + 100, 900, 260), Qt::AlignRight, QStringLiteral("MPH"));
}

void drawBackground(QPainter &p)
{
    const QRectF all(0, 0, DesignSurface::kWidthTwips, DesignSurface::kHeightTwips);
    QLinearGradient g(all.topLeft(), all.bottomLeft());
    g.setColorAt(0, QColor(22, 22, 26));
    g.setColorAt(1, QColor(8, 8, 10));
    p.fillRect(all, g);
    // Riveted panel seams.
    p.setPen(QPen(QColor(45, 45, 52), 20));
    p.drawLine(QPointF(0, 6650), QPointF(all.width(), 6650));
    p.drawLine(QPointF(900, 6650), QPointF(900, all.height()));
    p.drawLine(QPointF(5800, 6650), QPointF(5800, all.height()));
    // Places of the album-art frame and the CD panel, seen while they are hidden.
    p.setPen(QPen(QColor(40, 40, 46), 15, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1660, 6840, 4065, 3765).adjusted(-40, -40, 40, 40));
    p.drawRect(QRectF(8400, 9480, 4365, 1575).adjusted(-40, -40, 40, 40));
}

} // namespace

DashboardPicture::DashboardPicture(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture1"));
}

QImage DashboardPicture::render(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(double(size.width()) / DesignSurface::kWidthTwips, double(size.height()) / DesignSurface::kHeightTwips);
    drawBackground(p);
    drawCircuits(p);
    drawKeypad(p);
    drawSpeedWindow(p);
    return image;
}

void DashboardPicture::paintEvent(QPaintEvent *event)
{
    // Rectangle by rectangle: a blit under a plain rectangle clip is a copy, while one
    // pixmap under a many-rectangle clip is blended span by span on Qt's painting threads.
    QPainter p(this);
    for (const QRect &r : event->region()) {
        p.setClipRect(r);
        p.drawPixmap(r.topLeft(), cache_, r);
    }
}

void DashboardPicture::resizeEvent(QResizeEvent *)
{
    cache_ = QPixmap::fromImage(render(size()));
}
