#pragma once

#include <QString>

// The CD control's device: opened on the drive DetectAudioCd found, closed before the
// jukebox plays, and worked by the audio-CD panel's control bar. Every call returns at
// once; a command the device cannot carry out (no drive, no disc, not open) is dropped
// silently, and mode() tells what it is doing now.
class CdDevice
{
public:
    // The control's published mode numbers.
    enum Mode {
        NotOpen = 524,
        Stopped = 525,
        Playing = 526,
        Recording = 527,
        Seeking = 528,
        Paused = 529,
        Ready = 530, // open, but there is no disc to play (ejected, or none yet)
        DoorOpen = 531,
    };

    // What the disc's CD-Text says about one track; empty where it says nothing.
    struct TrackText
    {
        QString title;
        QString performer;
    };

    virtual ~CdDevice() = default;
    virtual void open(const QString &drive) = 0; // a drive or a .cue image
    virtual void close() = 0;                    // the control's "Close" command
    virtual void shutdown() = 0;                 // "stop cd" then "close all"

    virtual void play() = 0;  // from the current track's start, or on from a pause
    virtual void pause() = 0;
    virtual void stop() = 0;  // stays on the current track
    virtual void nextTrack() = 0;
    virtual void previousTrack() = 0; // to the current track's start first, when well into it
    virtual void seekBy(double seconds) = 0; // Back and Step, while playing or paused
    virtual void eject() = 0;

    virtual int mode() const = 0;
    virtual int track() const = 0;      // 1-based; 0 while nothing is open
    virtual int trackCount() const = 0; // 0 while nothing is open
    virtual TrackText trackText(int track) const = 0;
};

// A machine without CD audio: never opens.
class NullCdDevice : public CdDevice
{
public:
    void open(const QString &) override {}
    void close() override {}
    void shutdown() override {}
    void play() override {}
    void pause() override {}
    void stop() override {}
    void nextTrack() override {}
    void previousTrack() override {}
    void seekBy(double) override {}
    void eject() override {}
    int mode() const override { return NotOpen; }
    int track() const override { return 0; }
    int trackCount() const override { return 0; }
    TrackText trackText(int) const override { return {}; }
};
