#include "cd/cdpanelpicture.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>

CdPanelPicture::CdPanelPicture(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("imgMain"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CdPanelPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    // The picture reaches 120 twips above the panel and beyond its right edge; these are
    // its visible proportions, so the plate is laid out on the panel's own height.
    const double unit = r.height() / 1695.0; // pixels per twip of the picture
    const QRectF plate(0, 120 * unit, 4365 * unit, 1575 * unit);

    QLinearGradient metal(plate.topLeft(), plate.bottomLeft());
    metal.setColorAt(0, QColor(58, 60, 66));
    metal.setColorAt(0.5, QColor(30, 31, 35));
    metal.setColorAt(1, QColor(16, 16, 18));
    p.fillRect(r, QColor(10, 10, 12));
    p.setPen(QPen(QColor(110, 112, 120), std::max(1.0, 20 * unit)));
    p.setBrush(metal);
    p.drawRoundedRect(plate.adjusted(15 * unit, 15 * unit, -15 * unit, -15 * unit), 60 * unit, 60 * unit);

    // Window for the two read-outs.
    const QRectF window(660 * unit, 300 * unit + 120 * unit, 3495 * unit, 615 * unit);
    p.setPen(QPen(QColor(0, 120, 120), std::max(1.0, 12 * unit)));
    p.setBrush(Qt::black);
    p.drawRoundedRect(window, 30 * unit, 30 * unit);

    // The disc: a silver platter with a rainbow sheen and a hole.
    const QPointF centre(330 * unit, 660 * unit + 120 * unit);
    const double radius = 260 * unit;
    QConicalGradient sheen(centre, 30);
    sheen.setColorAt(0, QColor(210, 210, 220));
    sheen.setColorAt(0.15, QColor(170, 200, 240));
    sheen.setColorAt(0.3, QColor(230, 200, 240));
    sheen.setColorAt(0.5, QColor(200, 200, 205));
    sheen.setColorAt(0.65, QColor(200, 240, 210));
    sheen.setColorAt(0.8, QColor(240, 230, 180));
    sheen.setColorAt(1, QColor(210, 210, 220));
    p.setPen(QPen(QColor(90, 90, 96), std::max(1.0, 8 * unit)));
    p.setBrush(sheen);
    p.drawEllipse(centre, radius, radius);
    p.setBrush(QColor(40, 40, 44));
    p.drawEllipse(centre, radius * 0.3, radius * 0.3);
    p.setBrush(QColor(10, 10, 12));
    p.drawEllipse(centre, radius * 0.12, radius * 0.12);

    // Legend under the bar's slot.
    QFont legend(QStringLiteral("Sans Serif"));
    legend.setPixelSize(std::max(6, int(110 * unit)));
    legend.setBold(true);
    legend.setLetterSpacing(QFont::PercentageSpacing, 130);
    p.setFont(legend);
    p.setPen(QColor(0, 160, 160));
    p.drawText(QRectF(660 * unit, 120 * unit + 60 * unit, 3495 * unit, 220 * unit), Qt::AlignCenter,
               QStringLiteral("COMPACT DISC AUDIO"));
}
