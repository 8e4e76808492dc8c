/*
 * Logs, for each tap buffer, its arrival time on GLib's monotonic clock, its channel peaks and its
 * left pitch. The tap asks for 20 ms buffers with 5 ms latency. The callback appends under lock_
 * on GStreamer's thread. blocks(), peaks() and first() copy and filter the log from the test's
 * thread, in arrival order.
 */
#include "monitortrace.h"

#include <QMutexLocker>
#include <gst/gst.h>

MonitorTrace::MonitorTrace(const QByteArray &device)
    : tap_(device, 20000, 5000, [this](const MonitorTap::Block &b) {
          // The pitch is crossings per frame scaled to 44.1 kHz; an empty buffer gives 0.
          Block block{now(), b.left, b.right, b.frames > 0 ? b.crossings * 44100.0 / double(b.frames) : 0};
          QMutexLocker locker(&lock_);
          blocks_ << block;
      })
{
}

qint64 MonitorTrace::now()
{
    return g_get_monotonic_time();
}

QList<MonitorTrace::Block> MonitorTrace::blocks(qint64 fromUs, qint64 toUs) const
{
    QMutexLocker locker(&lock_);
    QList<Block> out;
    for (const Block &b : blocks_)
        if (b.atUs >= fromUs && (toUs < 0 || b.atUs <= toUs))
            out << b;
    return out;
}

MonitorTrace::Block MonitorTrace::peaks(qint64 fromUs, qint64 toUs) const
{
    // The result's time is fromUs and its pitch is 0; only left and right carry meaning.
    Block loudest{fromUs, 0, 0, 0};
    for (const Block &b : blocks(fromUs, toUs)) {
        loudest.left = qMax(loudest.left, b.left);
        loudest.right = qMax(loudest.right, b.right);
    }
    return loudest;
}

std::optional<MonitorTrace::Block> MonitorTrace::first(qint64 fromUs, const std::function<bool(const Block &)> &test) const
{
    // Works on a copy, so test runs without holding the lock.
    for (const Block &b : blocks(fromUs))
        if (test(b))
            return b;
    return std::nullopt;
}
