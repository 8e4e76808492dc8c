#pragma once

#include <functional>

// Drives the timers of a TimerTable. Production uses QTimer; tests a virtual clock.
class TimerRunner
{
public:
    using Tick = std::function<void()>;
    virtual ~TimerRunner() = default;

    // Starts (or restarts) timer `id` to call `tick` every `intervalMs` from now.
    virtual void start(int id, int intervalMs, Tick tick) = 0;
    virtual void stop(int id) = 0;
};
