#pragma once

// Whether the system offers an audio output to play on.
class MixerCheck
{
public:
    virtual ~MixerCheck() = default;
    virtual bool open() = 0; // false: "Mixer can not open."
};
