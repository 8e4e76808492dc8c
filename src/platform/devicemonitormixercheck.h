#pragma once

#include "platform/mixercheck.h"

// Passes when there is somewhere to play: a sink chosen through $VANTREL_AUDIO_SINK, or at
// least one output device that the audio system reports (GstDeviceMonitor, Audio/Sink).
class DeviceMonitorMixerCheck : public MixerCheck
{
public:
    bool open() override;
};
