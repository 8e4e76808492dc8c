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
    QLabel *elapsed() const { return readouts_[0]; } // Label4
    QLabel *total() const { return readouts_[1]; }   // Label19
    QLabel *volume() const { return readouts_[2]; }  // Label20
    QLabel *continuousIndicator() const { return cont_; }
    QLabel *shuffleIndicator() const { return shuff_; }

private:
    Slider *timeSlider_;
    Slider *balanceSlider_;
    static constexpr size_t kReadoutCount = 3;
    QLabel *readouts_[kReadoutCount] = {};
    QLabel *cont_;
    QLabel *shuff_;
};
