#pragma once

#include <QImage>

#include <vector>

// The two-colour gradient that fills the display's background and its 3D segment strips.
// The ramp runs from the first colour to the second in the direction of the angle,
// counted counter-clockwise from left-to-right (0 left to right, 90 bottom to top).
class GradientImage
{
public:
    enum class Shape
    {
        OneWay,    // first colour to second
        MiddleOut, // first colour to second in the middle and back
    };

    // Length entries, per channel first + (second - first) * i / (length - 1), truncated.
    static std::vector<QRgb> ramp(int length, QRgb first, QRgb second, Shape shape);

    // An RGB32 image of width x height; a null image when either is below 1.
    static QImage make(int width, int height, QRgb first, QRgb second, float angleDegrees,
                       Shape shape);
};
