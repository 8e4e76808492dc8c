/*
 * Draws a take's live wave form. follow switches a poll timer whose handler fetches the recorder's
 * latest samples, turns them into pixel polylines and asks for a repaint; paintEvent only draws
 * what poll stored, or a flat line at each channel's offset when there is no trace. The setters
 * store a value and repaint.
 */
#include "recording/wavewindow.h"

#include "platform/recorder.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

WaveWindow::WaveWindow(Recorder &recorder, TimerTable &timers, TimerTable::Handle poll, QWidget *parent)
    : QWidget(parent), recorder_(recorder), timers_(timers), poll_(poll)
{
    // paintEvent fills the whole rectangle, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    timers_.setHandler(poll_, [this] { this->poll(); });
}

void WaveWindow::setOffset(int channel, int pixels)
{
    offsets_[channel == 0 ? 0 : 1] = pixels;
    update();
}

void WaveWindow::setDivisor(int divisor)
{
    divisor_ = std::clamp(divisor, 0, 12);
    update();
}

void WaveWindow::setColour(int channel, const QColor &colour)
{
    if (channel < 0)
        background_ = colour;
    else
        colours_[channel == 0 ? 0 : 1] = colour;
    update();
}

QColor WaveWindow::colour(int channel) const { return channel < 0 ? background_ : colours_[channel == 0 ? 0 : 1]; }

void WaveWindow::follow(bool on)
{
    timers_.setEnabled(poll_, on);
    if (!on) {
        // With the traces empty, paintEvent falls back to flat lines at the offsets.
        traces_[0].clear();
        traces_[1].clear();
        update();
    }
}

void WaveWindow::poll()
{
    // A hidden window skips the work and keeps its last traces.
    if (!isVisible())
        return;
    QVector<float> samples[2];
    recorder_.latestWave(samples[0], samples[1]);
    const int n = int(samples[0].size());
    const double w = width(), h = height();
    // Offsets scale with the height: at 600 pixels an offset of 50 lands 100 pixels from the
    // middle.
    const double unit = h / kDesignHeight;
    // 2 to the power divisor-12: at a height of 300, divisor 12 gives 150 pixels per full-scale
    // sample, divisor 11 gives 75.
    const double gain = h / 2 * std::ldexp(1.0, divisor_ - 12);
    for (int c = 0; c < 2; ++c) {
        QPolygonF &trace = traces_[c];
        trace.resize(n);
        const double middle = h / 2 + offsets_[c] * unit;
        // x spreads the samples over 0..w-1 (3 samples across 401 pixels sit at 0, 200, 400); y is
        // clamped into the widget.
        for (int i = 0; i < n; ++i)
            trace[i] = QPointF(n > 1 ? i * (w - 1) / (n - 1) : 0, std::clamp(middle - samples[c][i] * gain, 0.0, h - 1));
    }
    update();
}

void WaveWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), background_);
    for (int c = 0; c < 2; ++c) {
        p.setPen(colours_[c]);
        if (traces_[c].isEmpty()) {
            const double y = height() / 2.0 + offsets_[c] * double(height()) / kDesignHeight;
            p.drawLine(QPointF(0, y), QPointF(width(), y));
        } else {
            p.drawPolyline(traces_[c]);
        }
    }
    p.setPen(QColor(90, 90, 90));
    // Shrunk by one so the border's right and bottom edges fall on the last pixels inside.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(QColor(160, 160, 160));
    p.drawText(rect().adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignTop, windowTitle());
}
