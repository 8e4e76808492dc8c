#pragma once

#include "platform/cddevice.h"

#include <QList>
#include <QString>
#include <optional>

// The audio tracks of a disc as the CD source plays them in one run: each track's start
// in seconds from the first track's start, the end of the last one, and the CD-Text.
struct CdTable
{
    QList<double> starts;             // seconds, ascending; starts[0] == 0
    double end = 0;                   // seconds, the end of the last track
    QList<CdDevice::TrackText> texts; // one per track, empty fields where the disc says nothing

    int trackCount() const { return int(starts.size()); }
    // The 1-based track playing at `seconds` into the run.
    int trackAt(double seconds) const;

    // Reads the table of a drive or .cue image with libcdio; nullopt without a disc, or
    // when its first track is not audio. Blocks while a drive spins up: not for the UI thread.
    static std::optional<CdTable> read(const QString &drive);

    // libcdio's own log handler prints to stderr and ends the process on an error, and "no
    // disc" or "not a cue sheet" count as errors there. Here they are ordinary answers, so
    // its messages are dropped for the whole process. Call before any libcdio call.
    static void silenceCdio();
};
