/*
 * Turns the mount table into the list of drives offered to the user. volumes() reads every mounted
 * volume through QStorageInfo into Mount records, checking whether each root path is a directory,
 * and hands them to select(), which filters and orders them. Because select() is static and works
 * only on the list it is given, it can be run on any hand-made table.
 */
#include "platform/mounteddrives.h"

#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QStorageInfo>

namespace {

// File systems that hold no user files: kernel interfaces, memory file systems, package
// images and desktop helper mounts.
const QSet<QString> kNotDrives = {
    QStringLiteral("proc"),        QStringLiteral("sysfs"),       QStringLiteral("devtmpfs"),
    QStringLiteral("devpts"),      QStringLiteral("tmpfs"),       QStringLiteral("ramfs"),
    QStringLiteral("cgroup"),      QStringLiteral("cgroup2"),     QStringLiteral("securityfs"),
    QStringLiteral("pstore"),      QStringLiteral("debugfs"),     QStringLiteral("tracefs"),
    QStringLiteral("configfs"),    QStringLiteral("fusectl"),     QStringLiteral("mqueue"),
    QStringLiteral("hugetlbfs"),   QStringLiteral("bpf"),         QStringLiteral("autofs"),
    QStringLiteral("binfmt_misc"), QStringLiteral("efivarfs"),    QStringLiteral("rpc_pipefs"),
    QStringLiteral("nsfs"),        QStringLiteral("selinuxfs"),   QStringLiteral("squashfs"),
    QStringLiteral("overlay"),     QStringLiteral("rootfs"),      QStringLiteral("fuse.gvfsd-fuse"),
    QStringLiteral("fuse.portal"), QStringLiteral("fuse.lxcfs"),  QStringLiteral("nfsd"),
};

} // namespace

QList<DriveVolume> MountedDrives::select(const QList<Mount> &mounts)
{
    QMap<QString, DriveVolume> byMountPoint; // sorted, and a later mount replaces an earlier one
    for (const Mount &m : mounts) {
        const bool root = m.mountPoint == QLatin1String("/");
        // The root is kept even when its type is listed or isDirectory reads false. For example,
        // {"/", "overlay"} stays, {"/dev", "devtmpfs"} goes, and any entry with an empty mount
        // point goes.
        if (!root && (kNotDrives.contains(m.type) || !m.isDirectory || m.mountPoint.isEmpty()))
            continue;
        byMountPoint.insert(m.mountPoint, DriveVolume{m.mountPoint, m.label});
    }
    // values() comes back in key order, so "/" precedes "/home", which precedes "/media/usb".
    return byMountPoint.values();
}

QList<DriveVolume> MountedDrives::volumes() const
{
    QList<Mount> mounts;
    const QList<QStorageInfo> all = QStorageInfo::mountedVolumes();
    for (const QStorageInfo &info : all) {
        Mount m;
        m.mountPoint = info.rootPath();
        m.type = QString::fromLatin1(info.fileSystemType());
        m.label = info.name();
        // QFileInfo follows a bind mount of a single file to that file, so isDir() is false and
        // select() drops the entry.
        m.isDirectory = QFileInfo(m.mountPoint).isDir();
        mounts << m;
    }
    return select(mounts);
}
