#pragma once

#include <functional>

// Drives the timers of a TimerTable. Production uses QTimer; tests a virtual clock.
class TimerRunner
{
public:
    using Tick = std::function<void()>;
    static constexpr int kUntilSomethingHappens = -1;
    static constexpr int kUntilRestarted = -2; // a timer without a handler: nothing ends it

    virtual ~TimerRunner() = default;

    // Starts (or restarts) timer `id` to call `tick` every `intervalMs` from now.
    virtual void start(int id, int intervalMs, Tick tick) = 0;
    virtual void stop(int id) = 0;

    // From inside timer `id`'s tick: nothing it shows can change for `forMs` from now (or,
    // with kUntilSomethingHappens, at all) unless something else happens first. A runner may
    // skip its ticks until then, keeping their phase; one that ignores this is correct too,
    // only busier. Outside a tick, a rest of 0 ends the timer's rest.
    virtual void rest(int id, int forMs)
    {
        (void)id;
        (void)forMs;
    }

    // From inside timer `id`'s tick: how many of its ticks were skipped, resting, since
    // the one before (0 for a runner that ignores rests).
    virtual int skippedTicks(int id) const
    {
        (void)id;
        return 0;
    }

    // Calls `f` once, when next something happens that ends rests (at once for a runner
    // that ignores them). For a poller outside the tables that has seen nothing change.
    virtual void callWhenSomethingHappens(std::function<void()> f) { f(); }

    // Something happened that may change what resting timers show, told by code whose own
    // events end no rests (a quiet object's queued calls): their rests end as an event's would.
    virtual void somethingHappened() {}
};
