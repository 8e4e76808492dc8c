#pragma once

#include <QFrame>

class QLabel;
class Slider;

// `Picture10`: elapsed, total and volume read-outs, the track-position and balance
// sliders and the two mode indicators.
class NowPlayingStrip : public QFrame
{
    Q_OBJECT
public:
    explicit NowPlayingStrip(QWidget *parent = nullptr);
    Slider *timeSlider() const { return timeSlider_; }
    Slider *balanceSlider() const { return balanceSlider_; }

private:
    Slider *timeSlider_;
    Slider *balanceSlider_;
};
