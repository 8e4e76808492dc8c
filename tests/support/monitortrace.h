#pragma once

#include "monitortap.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <functional>
#include <optional>

// Records a PulseAudio source (a sink's monitor) in short buffers and keeps, for each, when
// it arrived and the loudest sample of each side: enough to tell when a change was heard.
// The monitor asks for a short latency, which also makes the sink render in short blocks.
class MonitorTrace
{
public:
    struct Block
    {
        qint64 atUs; // arrival, g_get_monotonic_time()
        int left;    // 0..32768
        int right;
        double hz;   // the left side's pitch: upward zero crossings a second
    };

    explicit MonitorTrace(const QByteArray &device);
    MonitorTrace(const MonitorTrace &) = delete;
    MonitorTrace &operator=(const MonitorTrace &) = delete;

    bool start() { return tap_.start(); }
    static qint64 now(); // the clock of Block::atUs

    QList<Block> blocks(qint64 fromUs, qint64 toUs = -1) const;
    // The loudest left and right over blocks that arrived in [fromUs, toUs].
    Block peaks(qint64 fromUs, qint64 toUs) const;
    // The first block that arrived at or after `fromUs` and satisfies `test`.
    std::optional<Block> first(qint64 fromUs, const std::function<bool(const Block &)> &test) const;

private:
    mutable QMutex lock_;
    QList<Block> blocks_; // guarded by lock_
    MonitorTap tap_; // last: stopped before the blocks go
};
