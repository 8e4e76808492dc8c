#pragma once

#include "platform/mixercheck.h"

#include <QElapsedTimer>
#include <atomic>
#include <memory>

class SerialWorker;

// Passes when there is somewhere to play: a sink chosen through $VANTREL_AUDIO_SINK, or at
// least one output device that the audio system reports (GstDeviceMonitor, Audio/Sink).
//
// Only the first check asks the audio system on the caller's thread. Later checks answer
// at once from the last answer and, when that is over a second old, ask again on a worker
// thread: "STOP" runs the check every 850 ms during search playback, and asking takes
// milliseconds. A monitor left running is no help: it goes on listing the devices of a
// sound server that has gone away.
class DeviceMonitorMixerCheck : public MixerCheck
{
public:
    DeviceMonitorMixerCheck();
    ~DeviceMonitorMixerCheck() override;
    bool open() override;

private:
    static bool probe();

    std::atomic<int> answer_{-1};      // 1 devices, 0 none, -1 not asked yet; set by either thread
    std::atomic<bool> asking_{false};  // a probe is queued or running on the worker
    QElapsedTimer age_;                // caller's thread: since the last probe was asked for
    std::unique_ptr<SerialWorker> worker_;
};
