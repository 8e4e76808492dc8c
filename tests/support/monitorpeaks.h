#pragma once

#include "monitortap.h"

#include <QByteArray>
#include <atomic>
#include <utility>

// Records a PulseAudio source (a sink's monitor) and keeps the loudest sample of each
// channel since it was last asked. The peaks are written on GStreamer's thread.
class MonitorPeaks
{
public:
    explicit MonitorPeaks(const QByteArray &device);
    MonitorPeaks(const MonitorPeaks &) = delete;
    MonitorPeaks &operator=(const MonitorPeaks &) = delete;

    bool start() { return tap_.start(); }
    qint64 buffers() const { return buffers_.load(); }
    // Left and right, 0..32768 each, and starts over.
    std::pair<int, int> take() { return {left_.exchange(0), right_.exchange(0)}; }
    // The louder channel, and starts over.
    int takePeak();
    // The pitch of a tone on the left channel in Hz (upward zero crossings a second,
    // assuming the monitor's 44.1 kHz), and starts over; 0 when nothing was recorded.
    double takeFrequency();

private:
    std::atomic<int> left_{0};
    std::atomic<int> right_{0};
    std::atomic<qint64> buffers_{0};
    std::atomic<qint64> crossings_{0};
    std::atomic<qint64> frames_{0};
    MonitorTap tap_; // last: stopped before the counts go
};
