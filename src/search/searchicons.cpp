/*
 * Paints the two 16-pixel pictures onto a transparent pixmap with antialiasing. K1 gets the note;
 * any other value gets the disc.
 */
#include "search/searchicons.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kSide = 16; // px

void drawNote(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 200, 40));
    p.drawEllipse(QRectF(2, 10, 6, 5));
    p.drawEllipse(QRectF(9, 8, 6, 5));
    p.setPen(QPen(QColor(255, 200, 40), 1.5));
    p.drawLine(QPointF(7.5, 12), QPointF(7.5, 2.5));
    p.drawLine(QPointF(14.5, 10), QPointF(14.5, 1));
    p.setPen(QPen(QColor(255, 200, 40), 2.5));
    p.drawLine(QPointF(7.5, 3), QPointF(14.5, 1.5));
}

void drawDisc(QPainter &p)
{
    // The gradient is centred up and left of the disc's centre at 8,8, so the light part sits
    // top-left.
    QRadialGradient shine(QPointF(6, 6), 9);
    shine.setColorAt(0, QColor(230, 230, 240));
    shine.setColorAt(1, QColor(120, 130, 160));
    p.setPen(QPen(QColor(60, 60, 70), 1));
    p.setBrush(shine);
    p.drawEllipse(QRectF(1, 1, 14, 14));
    // The black hole is a 4-pixel circle spanning 6 to 10, centred on the disc.
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(6, 6, 4, 4));
}

} // namespace

QPixmap searchIcon(SearchIcon which)
{
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (which == SearchIcon::K1)
        drawNote(p);
    else
        drawDisc(p);
    return pixmap;
}
