#pragma once

#include <QList>
#include <QString>

// A mounted file system as the add-music panel's drive list shows it.
struct DriveVolume
{
    QString mountPoint; // absolute, no trailing "/" except for the root itself
    QString label;      // the file system's label; "" when it has none

    bool operator==(const DriveVolume &) const = default;
};

// The file systems the user can pick music from: the root, the home file system,
// removable media and the like, without the kernel's pseudo file systems.
class Drives
{
public:
    virtual ~Drives() = default;
    // In mount-point order, the root first. Never throws.
    virtual QList<DriveVolume> volumes() const = 0;
};
