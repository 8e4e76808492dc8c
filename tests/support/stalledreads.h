#pragma once

#include "platform/filereads.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

// Every read of a user's file on a worker hangs, as on a network mount that stopped
// answering, until release() or the end of the scope. Shared with the hook, since a reader
// left stuck may wake after the test has moved on.
class StalledReads
{
public:
    StalledReads() : gate_(std::make_shared<Gate>())
    {
        FileReads::setStallForTests([gate = gate_] {
            ++gate->entered;
            std::unique_lock<std::mutex> guard(gate->lock);
            gate->wake.wait(guard, [&] { return gate->released; });
        });
    }
    ~StalledReads()
    {
        FileReads::setStallForTests({});
        release();
    }

    void release()
    {
        {
            std::lock_guard<std::mutex> guard(gate_->lock);
            gate_->released = true;
        }
        gate_->wake.notify_all();
    }
    // Reads that have reached the hang so far.
    int stuck() const { return gate_->entered.load(); }

private:
    struct Gate
    {
        std::mutex lock;
        std::condition_variable wake;
        bool released = false;
        std::atomic<int> entered{0};
    };
    std::shared_ptr<Gate> gate_;
};

// Ticks of a 1 ms timer on the UI thread while events are processed for `ms`: a UI thread
// held by a read would give none.
inline int heartbeatsDuring(int ms)
{
    int beats = 0;
    QTimer beat;
    beat.setInterval(1);
    QObject::connect(&beat, &QTimer::timeout, [&beats] { ++beats; });
    beat.start();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return beats;
}
