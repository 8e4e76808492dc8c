/*
 * Fills the combo box with the added folders followed by the volumes from drives_, each item's
 * data holding its mount point. refresh compares the wanted mount points with those shown and
 * rebuilds only on a difference, keeping the chosen mount point chosen; showPopup refreshes before
 * dropping down.
 */
#include "jukebox/drivelist.h"

#include "platform/filenames.h"

DriveList::DriveList(const Drives &drives, QWidget *parent) : QComboBox(parent), drives_(drives)
{
    setObjectName(QStringLiteral("Drive1"));
    refresh();
}

QString DriveList::text(const DriveVolume &volume)
{
    return volume.label.isEmpty() ? volume.mountPoint
                                  : volume.mountPoint + QStringLiteral("  [") + volume.label + u']';
}

void DriveList::refresh()
{
    // Folders come first, so rows 0 to folders_.size() - 1 are the ones isFolder checks.
    const QList<DriveVolume> volumes = folders_ + drives_.volumes();
    QStringList mountPoints;
    for (const DriveVolume &v : volumes)
        mountPoints << v.mountPoint;
    QStringList shown;
    for (int i = 0; i < count(); ++i)
        shown << mountPoint(i);
    // An unchanged list returns here, leaving the current item untouched.
    if (mountPoints == shown)
        return;

    // Read before clear(), which empties the list and its selection.
    const QString chosen = mountPoint(currentIndex());
    clear();
    for (const DriveVolume &v : volumes)
        addItem(text(v), v.mountPoint);
    // indexOf gives -1 for a drive no longer mounted, which leaves no item current.
    setCurrentIndex(int(mountPoints.indexOf(chosen)));
}

void DriveList::addFolder(const DriveVolume &folder)
{
    folders_ << folder;
    refresh();
}

bool DriveList::isFolder(int index) const
{
    return index >= 0 && index < folders_.size() && mountPoint(index) == folders_[index].mountPoint;
}

QString DriveList::mountPoint(int index) const { return itemData(index).toString(); }

int DriveList::driveOf(const QString &path) const
{
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < count(); ++i) {
        const QString m = mountPoint(i);
        // The longest match wins: a path that lies under both "/" and "/media/usb" goes to the
        // latter, length 10 beating 1.
        if (FileNames::liesUnder(path, m) && m.size() > bestLength) {
            best = i;
            bestLength = m.size();
        }
    }
    return best;
}

void DriveList::showPopup()
{
    refresh();
    QComboBox::showPopup();
}
