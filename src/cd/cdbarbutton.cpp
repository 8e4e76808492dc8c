/*
 * Paints each bar button itself: a flat grey face with a two-tone bevel whose edges swap while
 * pressed, then a glyph built as a QPainterPath. The glyph shifts one pixel while pressed and is
 * filled black, dark red for Record, or etched grey when disabled. The constructor uses the
 * caption from the button's spec as text, tool tip and accessible name, and keeps the button out
 * of keyboard focus.
 */
#include "cd/cdbarbutton.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

const QColor kFace(192, 192, 192);
const QColor kLight(255, 255, 255);
const QColor kShadow(128, 128, 128);
const QColor kDark(0, 0, 0);

// A triangle pointing right (dir 1) or left (dir -1) in the box of height h at x.
QPainterPath arrow(double x, double cy, double h, int dir)
{
    QPainterPath path;
    // The width is 60% of the height: with h 10 and dir 1 the base stands at x and the tip at x +
    // 6.
    const double w = h * 0.6;
    const double tip = dir > 0 ? x + w : x;
    const double base = dir > 0 ? x : x + w;
    path.moveTo(base, cy - h / 2);
    path.lineTo(tip, cy);
    path.lineTo(base, cy + h / 2);
    path.closeSubpath();
    return path;
}

// The glyph of `button` in a square of side s centred at c, as filled shapes.
QPainterPath glyph(CdButton button, QPointF c, double s)
{
    // s is the shorter side of the button. With s 24 the arrows are 12 high and a bar is 2.4 wide.
    const double h = s * 0.5;   // arrow height
    const double bar = s * 0.1; // width of a bar
    QPainterPath path;
    switch (button) {
    case CdButton::Previous:
        path.addRect(c.x() - h * 0.55, c.y() - h / 2, bar, h);
        // With dir -1 the tip lies at the given x, so the arrow's point touches the bar's right
        // edge.
        path.addPath(arrow(c.x() - h * 0.55 + bar, c.y(), h, -1));
        break;
    case CdButton::Next:
        path.addPath(arrow(c.x() - h * 0.5, c.y(), h, 1));
        // The arrow spans from c.x - 0.5h to c.x + 0.1h, so this bar starts right at its tip.
        path.addRect(c.x() - h * 0.5 + h * 0.6, c.y() - h / 2, bar, h);
        break;
    case CdButton::Play:
        path.addPath(arrow(c.x() - h * 0.3, c.y(), h, 1));
        break;
    case CdButton::Pause:
        path.addRect(c.x() - bar * 1.5, c.y() - h / 2, bar, h);
        path.addRect(c.x() + bar * 0.5, c.y() - h / 2, bar, h);
        break;
    case CdButton::Back:
        path.addPath(arrow(c.x() - h * 0.6, c.y(), h, -1));
        path.addRect(c.x() + bar * 0.5, c.y() - h / 2, bar, h);
        break;
    case CdButton::Step:
        path.addRect(c.x() - bar * 1.5, c.y() - h / 2, bar, h);
        path.addPath(arrow(c.x(), c.y(), h, 1));
        break;
    case CdButton::Stop:
        path.addRect(c.x() - h * 0.4, c.y() - h * 0.4, h * 0.8, h * 0.8);
        break;
    case CdButton::Record:
        path.addEllipse(c, h * 0.4, h * 0.4);
        break;
    case CdButton::Eject:
        path.moveTo(c.x() - h * 0.5, c.y() + h * 0.05);
        path.lineTo(c.x(), c.y() - h * 0.5);
        path.lineTo(c.x() + h * 0.5, c.y() + h * 0.05);
        path.closeSubpath();
        // The bar sits 0.2h below the triangle's base, leaving a gap between the two.
        path.addRect(c.x() - h * 0.5, c.y() + h * 0.25, h, bar);
        break;
    }
    return path;
}

} // namespace

CdBarButton::CdBarButton(const CdButtonSpec &entry, QWidget *parent) : QAbstractButton(parent), button_(entry.button)
{
    const QString caption = QString::fromLatin1(entry.caption);
    setObjectName(QString::fromLatin1(entry.objectName));
    setText(caption);
    setToolTip(caption);
    setAccessibleName(caption);
    setFocusPolicy(Qt::NoFocus);
}

void CdBarButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Shrunk by one pixel so the lines drawn on its right and bottom edges fall inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0, 0, -1, -1);
    const bool down = isDown();
    p.fillRect(rect(), kFace);
    // Raised: light top-left, dark bottom-right; pressed: the other way round.
    p.setPen(down ? kDark : kLight);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(down ? kLight : kDark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(kShadow);
    if (!down) {
        p.drawLine(r.bottomLeft() + QPointF(1, -1), r.bottomRight() + QPointF(-1, -1));
        p.drawLine(r.topRight() + QPointF(-1, 1), r.bottomRight() + QPointF(-1, -1));
    }

    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The glyph is laid out in a square on the shorter side, so it fits a wide, flat button.
    const double side = std::min(r.width(), r.height());
    const QPointF centre = r.center() + (down ? QPointF(1, 1) : QPointF());
    const QPainterPath shape = glyph(button_, centre, side);
    if (!isEnabled()) {
        // Etched: a white copy one pixel down-right under a grey one.
        p.setBrush(kLight);
        // The white copy goes down first and the grey shape over it, leaving only a white rim down
        // and to the right.
        p.drawPath(shape.translated(1, 1));
        p.setBrush(kShadow);
    } else {
        p.setBrush(button_ == CdButton::Record ? QColor(176, 0, 0) : kDark);
    }
    p.drawPath(shape);
}
