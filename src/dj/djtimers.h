#pragma once

#include "platform/timertable.h"

class DeckEngine;
class DjMixer;
class SpectrumStrips;

namespace DjTimers {

// The main window's timers that drive the DJ mixer, by the names the system gives them.
struct Ids
{
    TimerTable::Handle timeDj, timer150, timer200;
};

// Hands TimeDJ (the fader's glide), Timer150 (the decks' follower) and Timer200 (the
// spectrum strips) to the controllers that own their ticks. They run from start-up whether
// the panel is shown or not.
void attach(TimerTable &timers, const Ids &ids, DjMixer &mixer, SpectrumStrips &strips, const DeckEngine &engine);

} // namespace DjTimers
