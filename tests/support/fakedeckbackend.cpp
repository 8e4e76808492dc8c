/*
 * Fake deck behaviour driven by a test clock. load() opens a stream only for paths with a known
 * length. While playing, position is the time since the last start or seek added to a stored
 * offset, wrapped at the file's length. seek() and pause() fold the running time into that offset,
 * so the clock can keep moving in between.
 */
#include "fakedeckbackend.h"

#include <cmath>

bool FakeDeck::load(const QString &file)
{
    // Frees first so that a failed load leaves no stream and no playing state from the earlier
    // file.
    free();
    loads << file;
    path = file;
    at_ = 0;
    stream_ = lengths_.contains(file);
    // A fresh load clears a failure set on the previous stream.
    broken = false;
    return stream_;
}

bool FakeDeck::play()
{
    if (!hasStream())
        return false;
    // The clock restarts only when playback starts, so a second play() or resume() does not move
    // the position.
    if (!playing) {
        playing = true;
        since_ = nowMs_();
    }
    return true;
}

void FakeDeck::pause()
{
    // Stores the running time before clearing playing; in the other order, elapsed() would drop
    // the time played since the last start.
    at_ = elapsed();
    playing = false;
}

double FakeDeck::elapsed() const
{
    double t = at_ + (playing ? (nowMs_() - since_) / 1000.0 : 0.0);
    const double length = lengths_.value(path);
    // Wraps only for a positive length. For example, length 180, offset 170 and 20 s played gives
    // 190 mod 180 = 10.
    if (length > 0)
        t = std::fmod(t, length);
    return t;
}

std::optional<double> FakeDeck::position() const
{
    if (!hasStream())
        return std::nullopt;
    return elapsed();
}

std::optional<double> FakeDeck::length() const
{
    if (!hasStream())
        return std::nullopt;
    return lengths_.value(path);
}

void FakeDeck::seek(double seconds)
{
    seeks << seconds;
    at_ = seconds;
    // Restarts the clock so that, while playing, time counts from the new position.
    since_ = nowMs_();
}

bool FakeDeck::spectrum(Spectrum &out)
{
    if (!hasStream())
        return false;
    out.fill(spectrumValue);
    return true;
}
