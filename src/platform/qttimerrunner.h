#pragma once

#include "platform/timerrunner.h"

#include <QTimer>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <vector>

class QObject;

// Runs every timer of the program's tables on one QTimer, so that timers falling due
// together wake the process once. A timer of 100 ms or more may fire up to a twentieth of
// its interval early or late (what Qt allows a coarse timer): it fires with a timer due
// near it and keeps that phase from then on, so timers of related intervals settle on
// shared wake-ups. Faster timers fire on time. Timers due at the same moment fire in the
// order they were started or last rearmed, as Qt's own timer list orders them.
//
// A coarse timer whose interval is a whole number of half seconds moves, by its slack at
// most on each tick, onto the half seconds of the monotonic clock and keeps them, as Qt's
// own coarse timers of such intervals do (a line edit's cursor blink): when the process
// wakes for one of those, such a timer then due fires in the same wake-up.
//
// A resting timer's ticks are skipped, on its phase, until its rest runs out or something
// happens that may change what it shows: a tick of another timer that did not rest, or an
// event reaching the program other than pure output (paints, layout), this runner's own and
// those of objects marked read-only.
class QtTimerRunner : public TimerRunner
{
public:
    QtTimerRunner();
    ~QtTimerRunner() override;

    void start(int id, int intervalMs, Tick tick) override;
    void stop(int id) override;
    void rest(int id, int forMs) override;
    int skippedTicks(int id) const override;
    void callWhenSomethingHappens(std::function<void()> f) override;

    // Something happened that may change what a resting timer shows.
    void endRests();
    void somethingHappened() override { endRests(); }

    // A QTimer of the program whose ticks only read and report, changing nothing a timer
    // shows, or an object whose queued calls say so themselves (`somethingHappened`) when
    // they change anything: their events do not end rests.
    static void markReadOnly(QObject *object);

private:
    class EventWatch;
    static constexpr std::int64_t kNoRest = 0;
    static constexpr std::int64_t kForever = std::numeric_limits<std::int64_t>::max();

    struct Scheduled
    {
        std::int64_t due = 0;   // ms on the monotonic clock
        std::uint64_t order = 0; // when it was started or last rearmed
        int intervalMs = 0;
        int slackMs = 0; // how far from due it may fire
        std::int64_t restUntil = kNoRest; // ms on the monotonic clock, or kForever
        bool untilRestarted = false;      // a rest that no event ends
        Tick tick;
        int skipped = 0;           // ticks skipped resting since it last fired
        int skippedBeforeTick = 0; // ... before the tick it fired last
    };

    void wake();
    void wakeIfBoundaryDue();
    void rearm();
    void watch();
    bool hasDivisor(int id, int intervalMs) const;
    bool isActive(int id) const;
    static std::int64_t now(); // ms on the monotonic clock Qt's timers run on
    static std::int64_t phaseAtOrAfter(const Scheduled &s, std::int64_t t);
    static void resumeAtOrAfter(Scheduled &s, std::int64_t t);
    static bool onBoundaries(const Scheduled &s);
    static std::int64_t towardBoundary(std::int64_t due, int slackMs);

    QTimer wakeUp_;
    std::unique_ptr<EventWatch> watch_;
    std::uint64_t nextOrder_ = 0;
    std::int64_t target_ = 0; // ms the wake-up is aimed at
    bool joinsOtherWakeUps_ = false;
    std::vector<int> active_; // timers whose tick is running, innermost last
    std::map<int, Scheduled> timers_;
    std::vector<std::function<void()>> waiting_; // called when something happens
    int resting_ = 0; // timers with a rest set
    bool restedInTick_ = false;
};
