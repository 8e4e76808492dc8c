/*
 * Paints the dark strip under the now-playing strip. It draws a block of slanted yellow stripes at
 * each end and a row of grey vertical vents between them. Every size is taken from the widget's
 * height, so the strip scales with its placement.
 */
#include "app/decorativestrip.h"

#include <QPainter>
#include <algorithm>

namespace {

// Yellow-and-black hazard stripes filling `area`.
void drawStripes(QPainter &p, const QRectF &area)
{
    const double h = area.height();
    p.save();
    p.setClipRect(area);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 190, 0));
    // Each band is a right-leaning parallelogram h/4 wide that rises across one height, repeated
    // every h/2. The loop starts one height left of the area so the first band's top reaches the
    // left edge. With h = 20 this gives 5 px bands every 10 px. Its y values are 0 and h rather
    // than the area's top, so it fits only areas starting at the widget's top, as both calls do.
    for (double x = area.left() - h; x < area.right(); x += h / 2)
        p.drawPolygon(QPolygonF({QPointF(x, h), QPointF(x + h / 4, h), QPointF(x + h / 4 + h, 0), QPointF(x + h, 0)}));
    p.restore();
}

} // namespace

DecorativeStrip::DecorativeStrip(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture14"));
}

void DecorativeStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    const double h = r.height();
    p.fillRect(r, QColor(20, 20, 22));
    drawStripes(p, QRectF(0, 0, h * 4, h));
    drawStripes(p, QRectF(r.width() - h * 4, 0, h * 4, h));
    // Vents between the stripes.
    p.setPen(QPen(QColor(70, 70, 76), std::max(1.0, h / 10)));
    // Vents begin one height past the left stripe block, which ends at 4h, and stop one height
    // before the right block, every h/2. With h = 20 on a 400 px strip, that is x = 100, 110 … up
    // to 290.
    for (double x = h * 5; x < r.width() - h * 5; x += h / 2)
        p.drawLine(QPointF(x, h * 0.25), QPointF(x, h * 0.75));
}
