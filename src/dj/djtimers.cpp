#include "dj/djtimers.h"

#include "dj/deckengine.h"
#include "dj/djmixer.h"
#include "dj/spectrumstrips.h"

namespace DjTimers {

void attach(TimerTable &timers, const Ids &ids, DjMixer &mixer, SpectrumStrips &strips, const DeckEngine &engine)
{
    const auto anyDeckPlaying = [&engine] {
        return engine.channel(1).state == DeckState::Playing || engine.channel(2).state == DeckState::Playing;
    };
    // Each rests while it has nothing to move: a glide and a deck start with a click (or
    // another timer's tick), and a deck's position, end and spectrum move only while it plays.
    timers.setHandler(ids.timeDj, [&mixer, &timers, t = ids.timeDj] {
        const bool gliding = mixer.fadeStep() != 0;
        mixer.glideStep();
        if (!gliding)
            timers.rest(t);
    });
    timers.setHandler(ids.timer150, [&mixer, &timers, anyDeckPlaying, t = ids.timer150] {
        const bool playing = anyDeckPlaying();
        mixer.followDecks();
        if (!playing && !anyDeckPlaying())
            timers.rest(t);
    });
    timers.setHandler(ids.timer200, [&strips, &timers, anyDeckPlaying, t = ids.timer200] {
        if (!strips.tick() && !anyDeckPlaying())
            timers.rest(t);
    });
}

} // namespace DjTimers
