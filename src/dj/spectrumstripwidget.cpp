#include "dj/spectrumstripwidget.h"

#include <QPainter>

SpectrumStripWidget::SpectrumStripWidget(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SpectrumStripWidget::setFrame(const QImage &frame)
{
    frame_ = frame; // shared, not copied: the strip image changes only between frames
    update();
}

void SpectrumStripWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (frame_.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawImage(rect(), frame_);
}
