/*
 * Runs each read either at once on the caller's thread or on a SerialWorker made on the first
 * read. The hand-over the read returns is posted to this object's thread as a queued call. The
 * Shared block is held by every queued job and records, under its mutex, whether this object still
 * lives. A job that ends after destruction therefore drops its result instead of posting to a
 * destroyed object.
 */
#include "platform/filereads.h"

#include "platform/qttimerrunner.h"
#include "platform/serialworker.h"

#include <QMetaObject>
#include <mutex>

// Outlives this object while a read is stuck on the worker.
struct FileReads::Shared
{
    std::mutex lock; // guards alive: no hand-over is posted to an object being destroyed
    bool alive = true;
};

namespace {

std::mutex stallLock;
std::function<void()> &stallHook()
{
    static std::function<void()> hook;
    return hook;
}

// The hook is copied under the lock and called outside it, so a test's blocking hook does not hold
// stallLock against setStallForTests.
void stall()
{
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> guard(stallLock);
        hook = stallHook();
    }
    if (hook)
        hook();
}

} // namespace

FileReads::FileReads(Where where, QObject *parent)
    : QObject(parent), where_(where), shared_(std::make_shared<Shared>())
{
}

FileReads::~FileReads()
{
    {
        std::lock_guard<std::mutex> guard(shared_->lock);
        shared_->alive = false;
    }
    worker_.reset(); // never waits: see SerialWorker::AtEnd::Abandon
}

void FileReads::setQuiet() { QtTimerRunner::markReadOnly(this); }

void FileReads::setStallForTests(std::function<void()> hook)
{
    std::lock_guard<std::mutex> guard(stallLock);
    stallHook() = std::move(hook);
}

void FileReads::post(Job job)
{
    if (where_ == Where::Here) {
        if (const std::function<void()> handOver = job())
            handOver();
        return;
    }
    if (!worker_)
        worker_ = std::make_unique<SerialWorker>(SerialWorker::AtEnd::Abandon);
    worker_->post([shared = shared_, self = this, job = std::move(job)] {
        stall();
        std::function<void()> handOver = job();
        if (!handOver)
            return;
        std::lock_guard<std::mutex> guard(shared->lock);
        if (shared->alive)
            QMetaObject::invokeMethod(self, std::move(handOver), Qt::QueuedConnection);
    });
}
