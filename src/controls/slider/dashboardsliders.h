#pragma once

#include "controls/slider/barlook.h"

#include <QImage>

class QWidget;
class Slider;

// The two sliders of the dashboard and their artwork, drawn in code.
namespace DashboardSliders {

// Glowing amber fill, 288 x 10 pixels.
QImage timeSliderProgress();
// Metallic knob, 29 x 8 pixels.
QImage timeSliderBar(BarLook look);
// Metallic knob, 13 x 8 pixels.
QImage balanceBar(BarLook look);

} // namespace DashboardSliders

// "TimeSlider": the track-position slider, 163 x 8 pixels, 0..100 until a track sets max.
Slider *makeTimeSlider(QWidget *parent);
// "Slider1": the balance slider, 81 x 8 pixels, 0..100 starting at 50.
Slider *makeBalanceSlider(QWidget *parent);
