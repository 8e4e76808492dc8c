/*
 * Maps each window's named timers onto runner ids and forwards start, stop and rest to the shared
 * runner. Each table takes a block of 4096 ids from a counter, so tables never collide. schedule()
 * is the single place that starts or stops a timer, and it runs after add and after each change to
 * enabled. A timer with no handler keeps running but rests until it is restarted, which keeps its
 * phase for when a handler arrives.
 */
#include "platform/timertable.h"

#include <QtGlobal>

namespace {

constexpr int kIdsPerTable = 1 << 12;
int g_tablesMade = 0; // tables are made on the UI thread only

} // namespace

// Table n gets ids from n*4096. For the third table made, entry 5 is 2*4096+5 = 8197.
TimerTable::TimerTable(TimerRunner &runner) : runner_(runner), idBase_(g_tablesMade++ * kIdsPerTable) {}

TimerTable::~TimerTable()
{
    // Stops every entry's id, so no runner tick can call back into this destroyed table.
    for (int i = 0; i < int(entries_.size()); ++i)
        runner_.stop(idBase_ + i);
}

TimerTable::Handle TimerTable::add(const QString &name, int intervalMs, bool enabled, Handler handler)
{
    Q_ASSERT(!contains(name));
    Q_ASSERT(int(entries_.size()) < kIdsPerTable);
    entries_.push_back({name, intervalMs, enabled, std::move(handler)});
    // A new entry that is enabled and has a nonzero interval starts counting from now.
    schedule(int(entries_.size()) - 1);
    return Handle(int(entries_.size()) - 1);
}

TimerTable::Handle TimerTable::handle(const QString &name) const { return Handle(indexOf(name)); }

void TimerTable::setHandler(Handle timer, Handler handler)
{
    Q_ASSERT(timer.index_ >= 0 && timer.index_ < int(entries_.size()));
    Entry &e = entries_[timer.index_];
    const bool had = bool(e.handler);
    e.handler = std::move(handler);
    // A timer without a handler sleeps through its ticks, on its phase, until it gets one.
    if (had != bool(e.handler) && e.enabled && e.intervalMs > 0)
        runner_.rest(idBase_ + timer.index_, e.handler ? 0 : TimerRunner::kUntilRestarted);
}

void TimerTable::setEnabled(Handle timer, bool on)
{
    Q_ASSERT(timer.index_ >= 0 && timer.index_ < int(entries_.size()));
    const int i = timer.index_;
    // Leaving the state unchanged keeps a running timer on its current phase.
    if (entries_[i].enabled == on)
        return;
    entries_[i].enabled = on;
    schedule(i);
}

bool TimerTable::isEnabled(Handle timer) const
{
    Q_ASSERT(timer.index_ >= 0 && timer.index_ < int(entries_.size()));
    return entries_[timer.index_].enabled;
}

void TimerTable::rest(Handle timer, int forMs)
{
    Q_ASSERT(timer.index_ >= 0 && timer.index_ < int(entries_.size()));
    runner_.rest(idBase_ + timer.index_, forMs);
}

int TimerTable::skippedTicks(Handle timer) const
{
    Q_ASSERT(timer.index_ >= 0 && timer.index_ < int(entries_.size()));
    return runner_.skippedTicks(idBase_ + timer.index_);
}

void TimerTable::setHandler(const QString &name, Handler handler) { setHandler(handle(name), std::move(handler)); }

void TimerTable::setEnabled(const QString &name, bool on) { setEnabled(handle(name), on); }

bool TimerTable::isEnabled(const QString &name) const { return isEnabled(handle(name)); }

bool TimerTable::contains(const QString &name) const
{
    for (const Entry &e : entries_)
        if (e.name == name)
            return true;
    return false;
}

QStringList TimerTable::names() const
{
    QStringList out;
    for (const Entry &e : entries_)
        out << e.name;
    return out;
}

int TimerTable::indexOf(const QString &name) const
{
    for (int i = 0; i < int(entries_.size()); ++i)
        if (entries_[i].name == name)
            return i;
    // An unknown name aborts the program, so handle() and the name-based setters never see an
    // invalid index.
    qFatal("TimerTable: no timer named %s", qPrintable(name));
}

void TimerTable::schedule(int index)
{
    const Entry &e = entries_[index];
    if (e.enabled && e.intervalMs > 0) {
        // start restarts the interval from now. The lambda captures `this`, which the destructor's
        // stops keep valid.
        runner_.start(idBase_ + index, e.intervalMs, [this, index] { tick(index); });
        if (!e.handler)
            runner_.rest(idBase_ + index, TimerRunner::kUntilRestarted);
    } else
        runner_.stop(idBase_ + index);
}

void TimerTable::tick(int index)
{
    // Copy: a handler may replace itself.
    const Handler handler = entries_[index].handler;
    if (handler)
        handler();
}
