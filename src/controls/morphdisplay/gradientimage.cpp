/*
 * Builds a linear two-colour gradient image. make turns the angle into a quadrant and an offset
 * within it, and works out how many pixels the ramp must span in that direction. It then gets the
 * colours from ramp and maps each pixel to a ramp entry through an integer projection.
 */
#include "controls/morphdisplay/gradientimage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// Floating point to whole numbers rounds halves to the even neighbour.
long long roundEven(double v)
{
    return std::llrint(v);
}

int channel(QRgb c, int shift)
{
    return int((c >> shift) & 0xFF);
}

} // namespace

std::vector<QRgb> GradientImage::ramp(int length, QRgb first, QRgb second, Shape shape)
{
    std::vector<QRgb> out;
    if (length < 1)
        return out;
    out.resize(std::size_t(length));
    if (length == 1) {
        // Clearing each channel's low bit before halving keeps one channel from carrying into the
        // next. For example, 255 and 255 average to 127 + 127 = 254.
        auto half = [](QRgb c) { return (c & 0xFEFEFE) >> 1; };
        out[0] = qRgb(0, 0, 0) | (half(first) + half(second));
        return out;
    }
    for (int i = 0; i < length; ++i) {
        QRgb c = 0xFF000000;
        for (int shift : {0, 8, 16}) {
            const int a = channel(first, shift);
            const int b = channel(second, shift);
            // With length 5, a 0 and b 255, i 2 gives 255 * 2 / 4 = 127. Falling from 255 to 0, i
            // 1 gives 255 - 63 = 192.
            const int v = a + (b - a) * i / (length - 1); // truncates towards zero
            c |= QRgb(v) << shift;
        }
        out[std::size_t(i)] = c;
    }
    if (shape == Shape::MiddleOut) {
        std::vector<QRgb> folded;
        folded.reserve(out.size());
        // Evens rise and then odds fall. Length 5 gives e0 e2 e4 e3 e1, with the second colour in
        // the middle.
        for (int i = 0; i < length; i += 2)
            folded.push_back(out[std::size_t(i)]);
        for (int i = length - 2; i >= 1; i -= 2)
            folded.push_back(out[std::size_t(i)]);
        // An even length folds into one place fewer; the ramp then ends where it began.
        if (folded.size() < out.size())
            folded.push_back(out[0]);
        out = std::move(folded);
    }
    return out;
}

QImage GradientImage::make(int width, int height, QRgb first, QRgb second, float angleDegrees,
                           Shape shape)
{
    if (width < 1 || height < 1)
        return {};
    // A non-finite angle has no direction; it reads as 0.
    const double angle = std::isfinite(angleDegrees) ? double(angleDegrees) : 0.0;
    if (shape == Shape::MiddleOut && angle >= 91.0 && angle <= 270.0)
        std::swap(first, second);

    // g counts from the vertical. Angle 90 gives g 0 and quadrant 0, so length is the diagonal
    // times cos(beta), which is h; with s 0 and c 1000, index = height - 1 - y and the first
    // colour sits on the bottom row. Angle 0 gives quadrant 1, length w and index x. Angle 180
    // gives quadrant 3, the same index with the colours swapped.
    double g = std::fmod(90.0 - std::nearbyint(angle), 360.0);
    if (g < 0)
        g += 360.0;
    const int gi = int(g);
    const int quadrant = gi / 90;
    const int o = gi % 90;
    const bool odd = quadrant % 2 == 1;
    const double w = width;
    const double h = height;
    const double beta = std::atan(odd ? h / w : w / h) * 180.0 / std::numbers::pi;
    long long length = roundEven(std::sqrt(w * w + h * h) * std::sin(radians(90.0 - std::abs(o - beta))));
    length = std::max(1LL, length);
    if (quadrant >= 2)
        std::swap(first, second);
    const std::vector<QRgb> entries = ramp(int(length), first, second, shape);

    // Sine and cosine are kept in thousandths so the per-pixel projection stays in integers; the
    // division below truncates.
    const long long s = roundEven(1000.0 * std::sin(radians(o)));
    const long long c = roundEven(1000.0 * std::cos(radians(o)));
    const long long last = length - 1;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const long long index = odd ? (x * c + y * s) / 1000
                                        : (x * s + (height - 1 - y) * c) / 1000;
            // Rounding can carry a far corner one step past the ramp's end; it keeps the
            // last colour.
            line[x] = entries[std::size_t(std::min(index, last))];
        }
    }
    return image;
}
