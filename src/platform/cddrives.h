#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The system's CD drives, as far as finding an audio disc goes.
class CdDrives
{
public:
    virtual ~CdDrives() = default;
    // Drives to scan, in order (device paths or .cue images). Never throws.
    virtual QStringList drives() const = 0;
    // True when `drive` holds a disc whose first track is audio. Never throws.
    virtual bool firstTrackIsAudio(const QString &drive) const = 0;
};

// Scans every drive in order; the last one holding an audio CD wins, as the drive
// list ends on it. Nothing found: nullopt, and the caller keeps what it showed before.
std::optional<QString> detectAudioCd(const CdDrives &drives);
