#pragma once

#include <functional>
#include <memory>
#include <thread>

// Runs steps, in the order given, on a thread of its own: for work that may wait on the
// outside (a pipeline's state change opens a file, a CD drive spins up, a sound server is
// slow to answer), so that the UI thread only hands it over and never waits for it.
class SerialWorker
{
public:
    // What the destructor does with the step under way.
    enum class AtEnd {
        Wait,    // waits for it: what the steps use may go right after
        Abandon, // leaves it running: a file call on a network mount that stopped answering
                 // may never return, and must not hold the program's exit. The thread is
                 // detached and ends with the process; a step must share (not borrow)
                 // anything it touches after its call returns.
    };

    explicit SerialWorker(AtEnd atEnd = AtEnd::Wait);
    // Drops what has not started; see AtEnd for the step that has.
    ~SerialWorker();

    SerialWorker(const SerialWorker &) = delete;
    SerialWorker &operator=(const SerialWorker &) = delete;

    void post(std::function<void()> step);

private:
    struct Queue; // shared with the thread, which may outlive this object
    static void run(std::shared_ptr<Queue> queue);

    std::shared_ptr<Queue> queue_;
    AtEnd atEnd_;
    std::thread thread_;
};
