#pragma once

#include "dj/deckchannel.h"

#include <QString>
#include <functional>
#include <optional>

class DeckBackend;
class DeckPlayer;

// The two deck channels and the operations the panel performs on them, over the deck back
// end. Positions and lengths are whole seconds, rounded half to even. Nothing here reports
// a failure after start-up: a deck without a stream simply gives no position.
class DeckEngine
{
public:
    struct StartMessage
    {
        QString text;
        QString title;
        QString informative;
    };

    explicit DeckEngine(DeckBackend &backend);

    // The start-up check; a message means the program must end.
    std::optional<StartMessage> start();
    void release();

    DeckChannel &channel(int n);
    const DeckChannel &channel(int n) const;

    // Frees the old stream, opens `path`, then calls the after-load hook (the cross-fader).
    quint32 load(int n, const QString &path);
    void play(int n);
    void pause(int n);
    void stop(int n); // paused in place, marked stopped
    void resume(int n);
    void setVolume(int n, int volume); // 0..100
    void fetchSpectrum(int n);

    std::optional<int> positionSeconds(int n) const;
    std::optional<int> lengthSeconds(int n) const;
    std::optional<int> minutes(int n) const; // truncated toward zero
    std::optional<int> seconds(int n) const; // 0 for a negative position
    void seekPercent(int n, int percent);    // 0..100 of the length in whole seconds

    // A stream that opened but then failed to decode is gone: the deck becomes stopped
    // without a handle, as if the file had not opened.
    void noticeLostStream(int n);

    std::function<void()> afterLoad;

    static int roundHalfEven(double value);
    // "mm:ss", each at least two digits: 65 s "01:05", two hours "120:00".
    static QString timeText(int minutes, int seconds);

private:
    DeckPlayer &player(int n) const;

    DeckBackend &backend_;
    DeckChannel channels_[2];
    quint32 nextHandle_ = 1;
};
