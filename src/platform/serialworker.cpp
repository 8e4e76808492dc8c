/*
 * Runs posted steps one at a time on a single thread, taking them from a mutex-guarded deque. A
 * condition variable wakes the thread when a step arrives or when the destructor sets quit. The
 * thread holds its own shared_ptr to the queue, so the queue stays alive even after the thread is
 * detached.
 */
#include "platform/serialworker.h"

#include <condition_variable>
#include <deque>
#include <mutex>

struct SerialWorker::Queue
{
    std::mutex lock; // guards steps and quit
    std::condition_variable wake;
    std::deque<std::function<void()>> steps;
    bool quit = false;
};

SerialWorker::SerialWorker(AtEnd atEnd)
    : queue_(std::make_shared<Queue>()), atEnd_(atEnd), thread_(&SerialWorker::run, queue_)
{
}

SerialWorker::~SerialWorker()
{
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> guard(queue_->lock);
        queue_->quit = true;
        // Steps not yet started are moved out under the lock and destroyed only when the
        // destructor returns, outside it.
        dropped.swap(queue_->steps);
    }
    queue_->wake.notify_one();
    if (atEnd_ == AtEnd::Wait)
        thread_.join();
    else
        thread_.detach();
}

void SerialWorker::post(std::function<void()> step)
{
    {
        std::lock_guard<std::mutex> guard(queue_->lock);
        queue_->steps.push_back(std::move(step));
    }
    queue_->wake.notify_one();
}

void SerialWorker::run(std::shared_ptr<Queue> queue)
{
    for (;;) {
        std::function<void()> step;
        {
            std::unique_lock<std::mutex> guard(queue->lock);
            queue->wake.wait(guard, [&] { return queue->quit || !queue->steps.empty(); });
            // Quit is tested before the queue, so steps left behind at shutdown never run.
            if (queue->quit)
                return;
            step = std::move(queue->steps.front());
            queue->steps.pop_front();
        }
        step();
    }
}
