#include "platform/timertable.h"

#include <QtGlobal>

namespace {

constexpr int kIdsPerTable = 1 << 12;
int g_tablesMade = 0; // tables are made on the UI thread only

} // namespace

TimerTable::TimerTable(TimerRunner &runner) : runner_(runner), idBase_(g_tablesMade++ * kIdsPerTable) {}

TimerTable::~TimerTable()
{
    for (int i = 0; i < int(entries_.size()); ++i)
        runner_.stop(idBase_ + i);
}

void TimerTable::add(const QString &name, int intervalMs, bool enabled, Handler handler)
{
    Q_ASSERT(!contains(name));
    Q_ASSERT(int(entries_.size()) < kIdsPerTable);
    entries_.push_back({name, intervalMs, enabled, std::move(handler)});
    schedule(int(entries_.size()) - 1);
}

void TimerTable::setHandler(const QString &name, Handler handler)
{
    entries_[indexOf(name)].handler = std::move(handler);
}

void TimerTable::setEnabled(const QString &name, bool on)
{
    const int i = indexOf(name);
    if (entries_[i].enabled == on)
        return;
    entries_[i].enabled = on;
    schedule(i);
}

bool TimerTable::isEnabled(const QString &name) const { return entries_[indexOf(name)].enabled; }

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
    qFatal("TimerTable: no timer named %s", qPrintable(name));
}

void TimerTable::schedule(int index)
{
    const Entry &e = entries_[index];
    if (e.enabled && e.intervalMs > 0)
        runner_.start(idBase_ + index, e.intervalMs, [this, index] { tick(index); });
    else
        runner_.stop(idBase_ + index);
}

void TimerTable::tick(int index)
{
    // Copy: a handler may replace itself.
    const Handler handler = entries_[index].handler;
    if (handler)
        handler();
}
