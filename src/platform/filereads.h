#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class SerialWorker;

// Reads of a user's files and folders that may hang: a network mount that stopped answering
// holds open(), stat() and readdir() for as long as it pleases. Each read runs on a worker,
// in the order asked, and its result is handed to `done` on the UI thread. The worker is
// never joined (SerialWorker::AtEnd::Abandon): when this object goes, reads not started are
// dropped, a read stuck in a file call is left to end with the process, and no result is
// handed over any more.
class FileReads : public QObject
{
public:
    enum class Where {
        Worker, // the program
        Here,   // at once, on the caller's thread: controller tests without an event loop
    };

    explicit FileReads(Where where = Where::Worker, QObject *parent = nullptr);
    ~FileReads() override;

    template <class Result>
    void run(std::function<Result()> read, std::function<void(Result)> done)
    {
        post([read = std::move(read), done = std::move(done)]() -> std::function<void()> {
            auto result = std::make_shared<Result>(read());
            return [done, result] { done(std::move(*result)); };
        });
    }

    // As `run`, but a read that found nothing worth handing over returns no result: then
    // `done` is not called and the UI thread is not woken for it.
    template <class Result>
    void runUnlessNothing(std::function<std::optional<Result>()> read, std::function<void(Result)> done)
    {
        post([read = std::move(read), done = std::move(done)]() -> std::function<void()> {
            std::optional<Result> found = read();
            if (!found)
                return {};
            auto result = std::make_shared<Result>(std::move(*found));
            return [done, result] { done(std::move(*result)); };
        });
    }

    // Hand-overs end no timer's rest: `done` calls TimerTable::somethingHappened itself when
    // it changed anything. For a poll whose answer is mostly "as before".
    void setQuiet();

    // Tests: every read on a worker first calls `stall` there, which may block (a hung
    // mount) until the test lets it go. Empty: none.
    static void setStallForTests(std::function<void()> stall);

private:
    using Job = std::function<std::function<void()>()>; // reads; returns the hand-over
    struct Shared;
    void post(Job job);

    Where where_;
    std::shared_ptr<Shared> shared_;
    std::unique_ptr<SerialWorker> worker_; // made on the first read
};
