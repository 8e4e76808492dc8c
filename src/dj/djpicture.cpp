/*
 * Paints the panel's two decorative pictures with QPainter at any widget size. Each picture is
 * drawn in fixed design coordinates, and paintEvent scales the painter so that the design size
 * fills the widget. The turntables picture draws two turntables through the shared turntable()
 * helper, with a mixing desk between them. The logo picture draws a gradient frame and two lines
 * of text. Nothing is cached, so every repaint redraws from scratch.
 */
#include "dj/djpicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace {

// Design sizes in pixels; the pictures scale to their widgets.
constexpr QSizeF kTurntablesSize(481, 417);
constexpr QSizeF kLogoSize(81, 41);

// Draws one turntable inside base: a rounded metal plinth, a record with grooves, a label and a
// spindle, and a tone arm from the top-right corner. Example: a base 180 wide gives a record of
// radius 72 centred 84.6 from its left edge.
void turntable(QPainter &p, const QRectF &base)
{
    p.setPen(QPen(QColor(90, 90, 96), 2));
    QLinearGradient metal(base.topLeft(), base.bottomRight());
    metal.setColorAt(0, QColor(70, 70, 76));
    metal.setColorAt(1, QColor(28, 28, 32));
    p.setBrush(metal);
    p.drawRoundedRect(base, 8, 8);

    const double r = base.width() * 0.40;
    const QPointF c(base.left() + base.width() * 0.47, base.top() + base.height() * 0.5);
    QRadialGradient vinyl(c, r);
    vinyl.setColorAt(0, QColor(40, 40, 40));
    vinyl.setColorAt(1, QColor(8, 8, 8));
    p.setBrush(vinyl);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.drawEllipse(c, r, r);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(34, 34, 34), 1));
    // Rings run from 0.45 to 0.94 of the radius in steps of 0.07, eight in all.
    for (double groove = r * 0.45; groove < r * 0.95; groove += r * 0.07)
        p.drawEllipse(c, groove, groove);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 30));
    p.drawEllipse(c, r * 0.3, r * 0.3);
    p.setBrush(QColor(220, 220, 220));
    p.drawEllipse(c, 3, 3);

    // Tone arm from the top-right corner onto the record.
    const QPointF pivot(base.right() - base.width() * 0.08, base.top() + base.height() * 0.14);
    const QPointF head(c.x() + r * 0.55, c.y() + r * 0.35);
    p.setPen(QPen(QColor(190, 190, 196), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(pivot, head);
    p.setBrush(QColor(150, 150, 156));
    p.setPen(Qt::NoPen);
    p.drawEllipse(pivot, 9, 9);
    p.drawRect(QRectF(head.x() - 5, head.y() - 4, 12, 9));
}

} // namespace

DjPicture::DjPicture(Kind kind, QWidget *parent) : QWidget(parent), kind_(kind) {}

void DjPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QSizeF design = kind_ == Kind::Turntables ? kTurntablesSize : kLogoSize;
    // Scaling is per axis, so a widget whose shape differs from the design stretches the picture.
    // Example: a 962 by 834 widget doubles both axes of the 481 by 417 design.
    p.scale(width() / design.width(), height() / design.height());
    if (kind_ == Kind::Turntables)
        paintTurntables(p);
    else
        paintLogo(p);
}

void DjPicture::paintTurntables(QPainter &p) const
{
    p.fillRect(QRectF(QPointF(0, 0), kTurntablesSize), Qt::black);
    // The turntables sit at x 6 and 295, each 180 wide. That leaves the gap from 186 to 295 for
    // the desk, which spans 196 to 285.
    turntable(p, QRectF(6, 90, 180, 220));
    turntable(p, QRectF(295, 90, 180, 220));

    // The mixing desk between them: faders, knobs and two level columns.
    const QRectF desk(196, 70, 89, 260);
    QLinearGradient panel(desk.topLeft(), desk.bottomLeft());
    panel.setColorAt(0, QColor(56, 56, 62));
    panel.setColorAt(1, QColor(24, 24, 28));
    p.setBrush(panel);
    p.setPen(QPen(QColor(100, 100, 106), 2));
    p.drawRoundedRect(desk, 6, 6);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            p.setBrush(QColor(30, 30, 30));
            p.setPen(QPen(QColor(150, 150, 150), 1));
            const QPointF knob(desk.left() + 20 + col * 25, desk.top() + 24 + row * 28);
            p.drawEllipse(knob, 8, 8);
            p.drawLine(knob, knob + QPointF(0, -7));
        }
    // Two channel faders, each with a groove, a cap at a different height and a column of eight
    // lights to its right.
    for (int col = 0; col < 2; ++col) {
        const double x = desk.left() + 24 + col * 40;
        p.setPen(QPen(QColor(80, 80, 80), 3));
        p.drawLine(QPointF(x, desk.top() + 110), QPointF(x, desk.top() + 200));
        p.setBrush(QColor(210, 210, 210));
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(x - 8, desk.top() + 140 + col * 25, 16, 8));
        for (int led = 0; led < 8; ++led) {
            // From the bottom up: five green, two yellow, one red.
            p.setBrush(led < 5 ? QColor(0, 200, 0) : led < 7 ? QColor(230, 200, 0) : QColor(230, 30, 20));
            p.drawRect(QRectF(x + 10, desk.top() + 196 - led * 11, 5, 8));
        }
    }
    p.setPen(QPen(QColor(80, 80, 80), 3));
    // The cross-fader groove runs along the desk's foot, with its cap centred on it.
    p.drawLine(QPointF(desk.left() + 15, desk.bottom() - 22), QPointF(desk.right() - 15, desk.bottom() - 22));
    p.setBrush(QColor(210, 210, 210));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(desk.center().x() - 5, desk.bottom() - 31, 10, 18));
}

void DjPicture::paintLogo(QPainter &p) const
{
    const QRectF area(QPointF(0, 0), kLogoSize);
    p.fillRect(area, Qt::black);
    QLinearGradient chrome(area.topLeft(), area.bottomLeft());
    chrome.setColorAt(0, QColor(255, 220, 120));
    chrome.setColorAt(0.5, QColor(255, 140, 0));
    chrome.setColorAt(1, QColor(150, 60, 0));
    p.setPen(QPen(QBrush(chrome), 2));
    p.setBrush(Qt::NoBrush);
    // The frame is inset 2 units so that its 2-unit pen stays inside the area.
    p.drawRoundedRect(area.adjusted(2, 2, -2, -2), 6, 6);
    QFont font(QStringLiteral("Sans"));
    font.setBold(true);
    font.setItalic(true);
    font.setPixelSize(16);
    p.setFont(font);
    // The upper text is centred in the area minus its bottom 12 units, the lower text in the area
    // minus its top 22, which puts them on two lines.
    p.drawText(area.adjusted(0, 0, 0, -12), Qt::AlignCenter, QStringLiteral("VANTREL"));
    font.setPixelSize(9);
    p.setFont(font);
    p.setPen(QColor(0, 255, 0));
    p.drawText(area.adjusted(0, 22, 0, 0), Qt::AlignCenter, QStringLiteral("DJ MIX"));
}
