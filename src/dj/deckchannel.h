#pragma once

#include <QtGlobal>
#include <array>

enum class DeckState { Paused = 0, Playing = 1, Stopped = 2 };

// The record of one DJ deck. Both start zeroed and live for the whole run.
struct DeckChannel
{
    static constexpr int kSpectrumSize = 257; // 0..255 from the back end; 256 stays 0

    quint32 handle = 0; // the current stream; 0 before any load and after a failed one
    DeckState state = DeckState::Paused;
    std::array<float, kSpectrumSize> spectrum{};
    qint16 listPos = 0; // 1-based list position of the last track loaded; 0 before any
};
