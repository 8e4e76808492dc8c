#pragma once

#include <QString>

// The CD control's device: opened on the drive DetectAudioCd found, closed before the
// jukebox plays. The audio-CD panel fills in the playing side.
class CdDevice
{
public:
    virtual ~CdDevice() = default;
    virtual void open(const QString &drive) = 0; // errors are ignored by callers
    virtual void close() = 0;                    // the control's "Close" command
    virtual void shutdown() = 0;                 // "stop cd" then "close all"
};

// Until the audio-CD panel lands: a device that does nothing.
class NullCdDevice : public CdDevice
{
public:
    void open(const QString &) override {}
    void close() override {}
    void shutdown() override {}
};
