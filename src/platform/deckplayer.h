#pragma once

#include <QString>
#include <array>
#include <optional>

// One DJ deck's sound: a single file stream that loops at its end, polled from the UI
// thread. Implementations never block the caller on the media back end.
class DeckPlayer
{
public:
    static constexpr int kSpectrumBins = 256; // of a 512-sample FFT
    using Spectrum = std::array<float, kSpectrumBins>;

    virtual ~DeckPlayer() = default;

    // Frees the current stream at once (its sound stops), then opens `path` paused at its
    // start. False, and no stream, when the file cannot be opened.
    virtual bool load(const QString &path) = 0;
    // False before the first load, after a failed one, after free() and once a file that
    // opened has turned out not to decode.
    virtual bool hasStream() const = 0;

    virtual bool play() = 0; // from where it stands, looping; false without a stream
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void setVolume(int volume) = 0; // 0..100, inside the stream; kept across loads

    // Seconds; nothing while there is no stream or the back end cannot tell yet.
    virtual std::optional<double> position() const = 0;
    virtual std::optional<double> length() const = 0;
    virtual void seek(double seconds) = 0;

    // Magnitudes of the sound now reaching the listener, about 1 for a full-scale sine at
    // its bin. False (and `out` untouched) without a stream.
    virtual bool spectrum(Spectrum &out) = 0;

    virtual void free() = 0;
};
