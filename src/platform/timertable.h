#pragma once

#include "platform/timerrunner.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The interval timers of a window as one table: name, interval, enabled, handler.
// A timer whose interval is 0 never fires. Enabling a running timer changes nothing;
// enabling a stopped one starts its interval afresh, as does changing the interval.
// Code addresses a timer by the handle `add` returns; the names are for tests and tools.
class TimerTable
{
public:
    using Handler = std::function<void()>;

    class Handle
    {
    public:
        constexpr Handle() = default;
        bool isValid() const { return index_ >= 0; }
        friend bool operator==(Handle, Handle) = default;

    private:
        friend class TimerTable;
        explicit constexpr Handle(int index) : index_(index) {}
        int index_ = -1;
    };

    explicit TimerTable(TimerRunner &runner);
    ~TimerTable();
    TimerTable(const TimerTable &) = delete;
    TimerTable &operator=(const TimerTable &) = delete;

    Handle add(const QString &name, int intervalMs, bool enabled, Handler handler = {});
    Handle handle(const QString &name) const; // asserts the name exists

    void setHandler(Handle timer, Handler handler);
    void setEnabled(Handle timer, bool on);
    bool isEnabled(Handle timer) const;

    // From inside `timer`'s handler: nothing it shows can change for `forMs` from now (by
    // default: at all) unless something else happens, so its ticks until then may be
    // skipped. Something else is another timer's tick that did not rest, or an event
    // reaching the program (input, a player's message, a queued call).
    static constexpr int kUntilSomethingHappens = TimerRunner::kUntilSomethingHappens;
    void rest(Handle timer, int forMs = kUntilSomethingHappens);
    // From inside `timer`'s handler: how many of its ticks were skipped, resting, since the
    // one before.
    int skippedTicks(Handle timer) const;
    void callWhenSomethingHappens(std::function<void()> f) { runner_.callWhenSomethingHappens(std::move(f)); }
    void somethingHappened() { runner_.somethingHappened(); }

    void setHandler(const QString &name, Handler handler);

    void setEnabled(const QString &name, bool on);
    bool isEnabled(const QString &name) const;
    bool contains(const QString &name) const;
    QStringList names() const;

private:
    struct Entry
    {
        QString name;
        int intervalMs = 0;
        bool enabled = false;
        Handler handler;
    };

    int indexOf(const QString &name) const; // asserts the name exists
    void schedule(int index);
    void tick(int index);

    TimerRunner &runner_;
    int idBase_; // several windows' tables share one runner: each has its own id range
    std::vector<Entry> entries_;
};
