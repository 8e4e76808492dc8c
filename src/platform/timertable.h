#pragma once

#include "platform/timerrunner.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The interval timers of a window as one table: name, interval, enabled, handler.
// A timer whose interval is 0 never fires. Enabling a running timer changes nothing;
// enabling a stopped one starts its interval afresh.
class TimerTable
{
public:
    using Handler = std::function<void()>;

    explicit TimerTable(TimerRunner &runner);
    ~TimerTable();
    TimerTable(const TimerTable &) = delete;
    TimerTable &operator=(const TimerTable &) = delete;

    void add(const QString &name, int intervalMs, bool enabled, Handler handler = {});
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
