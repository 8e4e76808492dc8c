#include "dj/spectrumstrips.h"

#include "dj/deckengine.h"
#include "dj/djview.h"

#include <algorithm>
#include <cmath>

namespace {

// Rows 0..12 of the bar image, top down; rows 13..25 mirror them.
constexpr QRgb kBarColours[13] = {
    qRgb(207, 40, 16), qRgb(208, 88, 0),   qRgb(208, 96, 0),  qRgb(208, 112, 0), qRgb(192, 120, 15),
    qRgb(223, 160, 31), qRgb(208, 176, 32), qRgb(191, 216, 47), qRgb(144, 216, 32), qRgb(47, 200, 16),
    qRgb(48, 184, 16),  qRgb(63, 176, 16),  qRgb(48, 152, 15),
};

constexpr int kBarWidth = 3; // one column more than the bar image: that column is black

// v x 130 + 1 rounded half to even, kept to a range an int holds whatever v is.
int scaled(double value)
{
    double x = value * SpectrumStrips::kBarScale + 1;
    if (!std::isfinite(x))
        x = 1;
    return int(std::nearbyint(std::clamp(x, -1000.0, 1000.0)));
}

int topOf(double value)
{
    double x = SpectrumStrips::kBaseLine - (value * SpectrumStrips::kBarScale + 1);
    if (!std::isfinite(x))
        x = SpectrumStrips::kBaseLine - 1;
    return int(std::nearbyint(std::clamp(x, -1000.0, 1000.0)));
}

} // namespace

SpectrumStrips::SpectrumStrips(DeckEngine &engine, DjView &view)
    : engine_(engine), view_(view), bar_(barImage()), buffer_(kBufferSize, QImage::Format_RGB32)
{
    buffer_.fill(Qt::black);
    for (QImage &strip : strips_) {
        strip = QImage(kStripSize, QImage::Format_RGB32);
        strip.fill(Qt::black);
    }
}

QImage SpectrumStrips::barImage()
{
    QImage image(kBarImageSize, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb colour = kBarColours[y < 13 ? y : 25 - y];
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, colour);
    }
    return image;
}

bool SpectrumStrips::tick()
{
    bool shownAny = false;
    for (int deck = 1; deck <= 2; ++deck) {
        engine_.fetchSpectrum(deck);
        // A stopped or closed deck keeps its values: its strip already shows them.
        const auto &values = engine_.channel(deck).spectrum;
        Shown &shown = shown_[deck == 2 ? 1 : 0];
        if (shown.drawn && shown.values == values)
            continue;
        view_.setStrip(deck, drawDeck(deck, values));
        shown = {true, values};
        shownAny = true;
    }
    return shownAny;
}

const QImage &SpectrumStrips::drawDeck(int deck, const std::array<float, DeckChannel::kSpectrumSize> &values)
{
    for (int j = 1; j < DeckChannel::kSpectrumSize; ++j)
        drawBar(4 * j, topOf(values[j]), scaled(values[j]));

    QImage &strip = strips_[deck == 2 ? 1 : 0];
    const int width = std::min(kFrameBlock.width(), kStripSize.width());
    const int height = std::min(kFrameBlock.height(), kStripSize.height());
    for (int y = 0; y < height; ++y)
        std::copy_n(reinterpret_cast<const QRgb *>(buffer_.constScanLine(y)), width,
                    reinterpret_cast<QRgb *>(strip.scanLine(y)));
    buffer_.fill(Qt::black);
    return strip;
}

// The block of 3 x height pixels at the bar image's top-left corner, put with its own
// top-left corner at (x, top). The block's third column is black, the gap between bars;
// rows below the image take its top row's red, so a bar taller than the image (a loud
// bin, whose visible part lies wholly past the image) shows its peak instead of nothing.
// Whatever lands outside the buffer is cut.
void SpectrumStrips::drawBar(int x, int top, int height)
{
    const int firstRow = std::max(0, -top);
    const int lastRow = std::min(height, buffer_.height() - top); // exclusive
    for (int row = firstRow; row < lastRow; ++row) {
        auto *line = reinterpret_cast<QRgb *>(buffer_.scanLine(top + row));
        for (int column = 0; column < kBarWidth; ++column) {
            if (x + column >= buffer_.width())
                break;
            const bool inImage = column < bar_.width();
            line[x + column] = inImage ? bar_.pixel(column, row < bar_.height() ? row : 0) : qRgb(0, 0, 0);
        }
    }
}
