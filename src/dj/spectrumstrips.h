#pragma once

#include "dj/deckchannel.h"

#include <QImage>
#include <array>

class DeckEngine;
class DjView;

// The spectrum strip of each deck display: every bar is a block copied out of a small
// colour-strip image into one off-screen buffer, and the finished frame goes onto the
// deck's strip in one copy, so a strip never shows half a frame.
class SpectrumStrips
{
public:
    static constexpr QSize kBarImageSize{2, 26};
    static constexpr QSize kBufferSize{369, 45};
    static constexpr QSize kStripSize{137, 31};
    static constexpr QSize kFrameBlock{215, 23}; // what is copied from the buffer
    static constexpr int kBaseLine = 20;         // bars stand on this row of the buffer
    static constexpr double kBarScale = 130;     // pixels for a magnitude of 1

    SpectrumStrips(DeckEngine &engine, DjView &view);

    // Timer200: fetch each deck's spectrum and show its frame, deck 1 first; a deck whose
    // values have not changed since its last frame keeps that frame. True when a frame was shown.
    bool tick();

    // Draws one deck's values into the buffer, copies the frame onto that deck's strip
    // and clears the buffer again; returns the strip.
    const QImage &drawDeck(int deck, const std::array<float, DeckChannel::kSpectrumSize> &values);

    static QImage barImage();
    const QImage &strip(int deck) const { return strips_[deck == 2 ? 1 : 0]; }

private:
    void drawBar(int x, int top, int height);

    DeckEngine &engine_;
    DjView &view_;
    QImage bar_;    // 2 x 26
    QImage buffer_; // 369 x 45, black between decks
    QImage strips_[2];
    struct Shown
    {
        bool drawn = false;
        std::array<float, DeckChannel::kSpectrumSize> values{};
    };
    Shown shown_[2]; // what each deck's strip was last drawn from
};
