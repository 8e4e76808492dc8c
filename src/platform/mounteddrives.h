#pragma once

#include "platform/drives.h"

// The system's mounted file systems, read from the mount table on every call, so media
// plugged in later show up the next time the list is read.
class MountedDrives : public Drives
{
public:
    struct Mount
    {
        QString mountPoint;
        QString type; // the file-system type, e.g. "ext4", "vfat", "proc"
        QString label;
        bool isDirectory = true; // bind mounts of single files are not drives
    };

    QList<DriveVolume> volumes() const override;

    // The drives among the mount table's entries: pseudo and in-memory file systems and
    // snap images are left out, the root is always kept, and a mount point mounted twice
    // shows once (the later mount hides the earlier). Sorted by mount point.
    static QList<DriveVolume> select(const QList<Mount> &mounts);
};
