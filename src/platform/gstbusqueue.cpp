/*
 * Carries bus messages from GStreamer's threads to the owner's thread. push() appends under the
 * lock and posts a wake only when none is pending. drain() swaps the whole queue out, handles and
 * unrefs each message, and loops until a swap comes back empty.
 */
#include "platform/gstbusqueue.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QObject>
#include <gst/gst.h>
#include <utility>

GstBusQueue::GstBusQueue(QObject *owner, std::function<void()> wake) : owner_(owner), wake_(std::move(wake)) {}

GstBusQueue::~GstBusQueue()
{
    for (const Queued &queued : std::as_const(queue_))
        if (queued.message)
            gst_message_unref(queued.message);
}

void GstBusQueue::push(quint64 generation, GstMessage *message)
{
    bool wake = false;
    {
        QMutexLocker lock(&lock_);
        queue_.append({generation, message});
        // wakePosted_ stays true until drain() swaps the queue, so three pushes before then post
        // one call.
        wake = !std::exchange(wakePosted_, true);
    }
    if (wake)
        QMetaObject::invokeMethod(owner_, wake_, Qt::QueuedConnection);
}

void GstBusQueue::drain(const std::function<bool(quint64)> &current, const std::function<void(GstMessage *)> &handle)
{
    for (;;) {
        QList<Queued> batch;
        {
            QMutexLocker lock(&lock_);
            batch.swap(queue_);
            // It is reset in the same locked step as the swap, so a push after it posts a fresh
            // wake and its message is never stranded.
            wakePosted_ = false;
        }
        if (batch.isEmpty())
            return;
        for (const Queued &queued : std::as_const(batch)) {
            if (current(queued.generation))
                handle(queued.message);
            if (queued.message)
                gst_message_unref(queued.message);
        }
    }
}
