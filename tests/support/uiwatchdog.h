#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

// Ends the test process with a clear message when the UI thread has not left the guarded
// scope within `seconds`: a call that blocks it (a FIFO opened for reading) fails the test
// instead of hanging it until CTest's timeout.
class UiWatchdog
{
public:
    UiWatchdog(int seconds, const char *what)
        : thread_([this, seconds, what] {
              std::unique_lock<std::mutex> guard(lock_);
              if (!done_.wait_for(guard, std::chrono::seconds(seconds), [this] { return finished_; })) {
                  std::fprintf(stderr, "FAIL!  : the UI thread blocked for %d s: %s\n", seconds, what);
                  std::fflush(stderr);
                  std::_Exit(1);
              }
          })
    {
    }
    ~UiWatchdog()
    {
        {
            std::lock_guard<std::mutex> guard(lock_);
            finished_ = true;
        }
        done_.notify_one();
        thread_.join();
    }

private:
    std::mutex lock_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};
