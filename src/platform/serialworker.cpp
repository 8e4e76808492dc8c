#include "platform/serialworker.h"

SerialWorker::SerialWorker() : thread_([this] { run(); }) {}

SerialWorker::~SerialWorker()
{
    {
        std::lock_guard<std::mutex> guard(lock_);
        quit_ = true;
        steps_.clear();
    }
    wake_.notify_one();
    thread_.join();
}

void SerialWorker::post(std::function<void()> step)
{
    {
        std::lock_guard<std::mutex> guard(lock_);
        steps_.push_back(std::move(step));
    }
    wake_.notify_one();
}

void SerialWorker::run()
{
    for (;;) {
        std::function<void()> step;
        {
            std::unique_lock<std::mutex> guard(lock_);
            wake_.wait(guard, [this] { return quit_ || !steps_.empty(); });
            if (quit_)
                return;
            step = std::move(steps_.front());
            steps_.pop_front();
        }
        step();
    }
}
