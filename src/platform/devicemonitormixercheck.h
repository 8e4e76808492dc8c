#pragma once

#include "platform/mixercheck.h"

#include <QElapsedTimer>
#include <atomic>
#include <future>
#include <memory>

class SerialWorker;

// Passes when there is somewhere to play: a sink chosen through $VANTREL_AUDIO_SINK, or at
// least one output device that the audio system reports (GstDeviceMonitor, Audio/Sink).
//
// The first answer is asked for on a worker thread as soon as the check is made, so that
// by the time the start-up checks, it is known or nearly so; the first check waits for it.
// Later checks answer at once from the last answer and, when that is over a second old, ask
// again on the worker: "STOP" runs the check every 850 ms during search playback, and asking takes
// milliseconds. A monitor left running is no help: it goes on listing the devices of a
// sound server that has gone away.
class DeviceMonitorMixerCheck : public MixerCheck
{
public:
    DeviceMonitorMixerCheck();
    ~DeviceMonitorMixerCheck() override;
    bool open() override;
    // The answer the first open() gives, for another thread that must not act before it is
    // known (get() waits for it).
    std::shared_future<bool> firstAnswer() const;

private:
    static bool probe();

    std::atomic<int> answer_{-1};      // 1 devices, 0 none, -1 not asked yet; set by either thread
    std::atomic<bool> asking_{false};  // a probe is queued or running on the worker
    QElapsedTimer age_;                // caller's thread: since the last probe was asked for
    std::shared_future<bool> first_;   // the answer asked for at construction
    std::unique_ptr<SerialWorker> worker_;
};
