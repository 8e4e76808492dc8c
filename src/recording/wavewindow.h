#pragma once

#include "platform/timertable.h"

#include <QColor>
#include <QPolygonF>
#include <QWidget>

class Recorder;

// The live wave form of a take: the left and right channels' traces, each drawn about its
// own offset from the middle. It follows the recorder while a take runs.
class WaveWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kDesignHeight = 300; // pixels; offsets are given at this height

    // `poll` is its timer in the window's table; the wave window owns its handler.
    WaveWindow(Recorder &recorder, TimerTable &timers, TimerTable::Handle poll, QWidget *parent = nullptr);
    static constexpr int kPollMs = 50; // 20 pictures a second: live to the eye, and cheap beside the encoder

    // How the traces are drawn: offsets in pixels of the design height (positive downward),
    // the divisor 0..12 (12 shows a full-scale sample at half the height, each step less
    // halves it) and the colours.
    void setOffset(int channel, int pixels);
    void setDivisor(int divisor);
    void setColour(int channel, const QColor &colour); // -1 the background
    QColor colour(int channel) const;
    int offset(int channel) const { return offsets_[channel == 0 ? 0 : 1]; }

    void follow(bool on); // starts or stops following the recorder
    bool following() const { return timers_.isEnabled(poll_); }
    // The two traces as last computed, in widget pixels.
    const QPolygonF &trace(int channel) const { return traces_[channel == 0 ? 0 : 1]; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void poll();

    Recorder &recorder_;
    TimerTable &timers_;
    TimerTable::Handle poll_;
    int offsets_[2] = {-50, 50};
    int divisor_ = 12;
    QColor background_ = Qt::black;
    QColor colours_[2] = {QColor(0, 255, 0), QColor(255, 64, 64)};
    QPolygonF traces_[2];
};
