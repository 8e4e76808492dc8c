#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// Runs steps, in the order given, on a thread of its own: for work that may wait on the
// outside (a pipeline's state change opens a file, a CD drive spins up, a sound server is
// slow to answer), so that the UI thread only hands it over and never waits for it.
class SerialWorker
{
public:
    SerialWorker();
    // Drops what has not started and waits for the step that has.
    ~SerialWorker();

    SerialWorker(const SerialWorker &) = delete;
    SerialWorker &operator=(const SerialWorker &) = delete;

    void post(std::function<void()> step);

private:
    void run();

    std::mutex lock_; // guards steps_ and quit_
    std::condition_variable wake_;
    std::deque<std::function<void()>> steps_;
    bool quit_ = false;
    std::thread thread_;
};
