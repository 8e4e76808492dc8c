#pragma once

#include <QList>
#include <QMutex>
#include <functional>

class QObject;
typedef struct _GstMessage GstMessage;

// Bus messages on their way from GStreamer's threads to the UI thread: each is stamped with
// the run of the pipeline it came from and queued, and the owner is woken once per batch by
// a call queued to its thread. The owner takes the messages in drain(), also unwoken.
class GstBusQueue
{
public:
    // `wake` runs on `owner`'s thread, and never after `owner` is gone.
    GstBusQueue(QObject *owner, std::function<void()> wake);
    ~GstBusQueue(); // lets go of whatever is still queued
    GstBusQueue(const GstBusQueue &) = delete;
    GstBusQueue &operator=(const GstBusQueue &) = delete;

    // Any thread. Takes over one reference to `message`, which may be null (a player's own
    // note that its pipeline would not start).
    void push(quint64 generation, GstMessage *message);

    // Owner's thread. Hands each queued message whose run `current` accepts to `handle`, in
    // order, until nothing is left; `current` is asked again for every message, since
    // handling one may start a new run.
    void drain(const std::function<bool(quint64 generation)> &current,
               const std::function<void(GstMessage *message)> &handle);

private:
    struct Queued
    {
        quint64 generation;
        GstMessage *message; // owned: one reference, or null
    };

    QObject *owner_;
    std::function<void()> wake_;
    QMutex lock_; // guards queue_ and wakePosted_
    QList<Queued> queue_;
    bool wakePosted_ = false;
};
