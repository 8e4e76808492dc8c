/*
 * Shows a picture stretched over the whole widget or, while no picture is set, a record drawn in
 * code, and turns a left press into clicked(). setPicture only stores the image, sets the
 * accessible description and schedules a repaint, so paintEvent is where all pixels are drawn.
 */
#include "jukebox/picturebox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>

namespace {

// The default picture: a black record with its grooves catching the light, on dark felt.
void drawRecord(QPainter &p, const QRectF &r)
{
    QLinearGradient felt(r.topLeft(), r.bottomRight());
    felt.setColorAt(0, QColor(28, 30, 36));
    felt.setColorAt(1, QColor(8, 8, 10));
    p.fillRect(r, felt);

    const QPointF c = r.center();
    // The record fills 0.44 of the shorter side on each side of the centre: a 200 by 100 box gives
    // a radius of 44, leaving a margin of 6 above and below.
    const double radius = std::min(r.width(), r.height()) * 0.44;
    QRadialGradient vinyl(c, radius);
    vinyl.setColorAt(0, QColor(30, 30, 30));
    vinyl.setColorAt(1, QColor(6, 6, 6));
    // Lines thicken with the record but never drop below one pixel; at radius 44 the rim is 1.0
    // wide, not 44/60.
    p.setPen(QPen(QColor(60, 60, 64), std::max(1.0, radius / 60)));
    p.setBrush(vinyl);
    p.drawEllipse(c, radius, radius);

    p.setBrush(Qt::NoBrush);
    // Eight grooves, at 0.45, 0.52 and so on up to 0.94 of the radius; the next step, 1.01, ends
    // the loop.
    for (double f = 0.45; f < 0.97; f += 0.07) {
        p.setPen(QPen(QColor(44, 44, 48), std::max(0.5, radius / 120)));
        p.drawEllipse(c, radius * f, radius * f);
    }
    // The sheen across the grooves.
    p.setPen(QPen(QColor(150, 150, 160, 110), std::max(1.0, radius / 40), Qt::SolidLine, Qt::RoundCap));
    const QRectF arc(c.x() - radius * 0.8, c.y() - radius * 0.8, radius * 1.6, radius * 1.6);
    // Qt measures arcs in sixteenths of a degree: each sheen spans 50 degrees, the two starting
    // 180 degrees apart.
    p.drawArc(arc, 100 * 16, 50 * 16);
    p.drawArc(arc, 280 * 16, 50 * 16);

    // The label, amber like the dashboard's buttons, and the spindle hole.
    QRadialGradient label(c, radius * 0.3);
    label.setColorAt(0, QColor(255, 190, 40));
    label.setColorAt(1, QColor(200, 110, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(label);
    p.drawEllipse(c, radius * 0.3, radius * 0.3);
    p.setBrush(QColor(8, 8, 10));
    p.drawEllipse(c, radius * 0.035, radius * 0.035);
}

} // namespace

PictureBox::PictureBox(QWidget *parent) : QWidget(parent)
{
    // Both branches of paintEvent cover the whole rectangle, so Qt need not erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setPicture(const QImage &picture, const QString &fileName)
{
    picture_ = picture;
    // Screen readers hear which picture is on show.
    setAccessibleDescription(fileName);
    update();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (picture_.isNull())
        drawRecord(p, rect());
    else
        p.drawImage(rect(), picture_);
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked();
    // Every press, left or not, still reaches QWidget's own handling.
    QWidget::mousePressEvent(event);
}
