/*
 * A CdDevice double whose mode, track and CD-Text tests write directly, and whose every command
 * appends a string to calls for the tests to compare with expected lists. Only open, close,
 * shutdown and play change the mode; the other commands just record themselves.
 */
#pragma once

#include "platform/cddevice.h"

#include <QList>
#include <QStringList>

// A CD device whose mode and track the test sets; records the commands it was given.
class FakeCdDevice : public CdDevice
{
public:
    int currentMode = NotOpen;
    int currentTrack = 0;
    QList<TrackText> texts;
    QStringList drivesWithDisc; // open() succeeds on these
    QStringList calls;

    void open(const QString &drive) override
    {
        calls << QStringLiteral("open ") + drive;
        // An unlisted drive leaves mode and track untouched, so the device stays NotOpen after a
        // failed open.
        if (drivesWithDisc.contains(drive)) {
            currentMode = Stopped;
            currentTrack = 1;
        }
    }
    void close() override { calls << QStringLiteral("close"); currentMode = NotOpen; currentTrack = 0; }
    void shutdown() override { calls << QStringLiteral("shutdown"); currentMode = NotOpen; }
    // Play on an unopened device is recorded but does not change the mode.
    void play() override { calls << QStringLiteral("play"); if (currentMode != NotOpen) currentMode = Playing; }
    void pause() override { calls << QStringLiteral("pause"); }
    void stop() override { calls << QStringLiteral("stop"); }
    void nextTrack() override { calls << QStringLiteral("next"); }
    void previousTrack() override { calls << QStringLiteral("previous"); }
    // QString::arg formats the double with no trailing zeros, so minus five reads "seek -5".
    void seekBy(double seconds) override { calls << QStringLiteral("seek %1").arg(seconds); }
    void eject() override { calls << QStringLiteral("eject"); }
    int mode() const override { return currentMode; }
    int track() const override { return currentTrack; }
    int trackCount() const override { return int(texts.size()); }
    // QList::value returns a default TrackText for out-of-range tracks, including track 0.
    TrackText trackText(int track) const override { return texts.value(track - 1); }
};
