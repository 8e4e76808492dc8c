#include "platform/cddrives.h"

std::optional<QString> detectAudioCd(const CdDrives &drives)
{
    std::optional<QString> found;
    // Every drive is asked, even after a hit: with several audio discs the last one wins.
    const QStringList all = drives.drives();
    for (const QString &drive : all) {
        if (drives.firstTrackIsAudio(drive))
            found = drive;
    }
    return found;
}
