#pragma once

#include "controls/meter/meterstyles.h"

#include <QImage>
#include <QPoint>

#include <span>

// The dial pictures of the four styles, drawn in code at their natural sizes: a scale
// from -20 to +3 VU around the needles' pivot, red from 0 upward.
namespace MeterDials {

// Style 0..3, left or right; a null image for any other style.
QImage draw(int style, MeterSide side);

// Where the corners of the round style-2 dials are flooded with their colour.
std::span<const QPoint> cornerSeeds();

// Fills the 4-connected area around `seed` that has the colour found there with `colour`.
void floodFill(QImage &image, QPoint seed, QRgb colour);

} // namespace MeterDials
