/*
 * Keeps the loudest sample of each channel, a count of upward zero crossings, and a count of
 * frames for a monitor source. It does this by folding each MonitorTap block into atomics on
 * GStreamer's thread. take(), takePeak() and takeFrequency() read and reset these atomics from the
 * test's thread.
 */
#include "monitorpeaks.h"

#include <QtGlobal>

namespace {

// Raises peak to value without a lock. A failed compare_exchange_weak reloads seen, and the loop
// ends once the stored peak is at least value.
void raise(std::atomic<int> &peak, int value)
{
    int seen = peak.load();
    while (value > seen && !peak.compare_exchange_weak(seen, value)) {
    }
}

} // namespace

MonitorPeaks::MonitorPeaks(const QByteArray &device)
    : tap_(device, 50000, 10000, [this](const MonitorTap::Block &block) {
          crossings_ += block.crossings;
          frames_ += block.frames;
          raise(left_, block.left);
          raise(right_, block.right);
          ++buffers_;
      })
{
}

int MonitorPeaks::takePeak()
{
    const auto [left, right] = take();
    return qMax(left, right);
}

double MonitorPeaks::takeFrequency()
{
    // The two counts are reset one after the other, so a block arriving between them can split
    // across two readings.
    const qint64 frames = frames_.exchange(0);
    const qint64 crossings = crossings_.exchange(0);
    // For example, 441 crossings over 44100 frames gives 441 Hz.
    return frames > 0 ? crossings * 44100.0 / frames : 0;
}
