#pragma once

#include "platform/timerrunner.h"

#include <QTimer>
#include <map>
#include <memory>

class QtTimerRunner : public TimerRunner
{
public:
    void start(int id, int intervalMs, Tick tick) override;
    void stop(int id) override;

private:
    std::map<int, std::unique_ptr<QTimer>> timers_;
};
