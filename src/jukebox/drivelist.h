#pragma once

#include "platform/drives.h"

#include <QComboBox>

// The `Drive1` drive list: the mounted file systems by mount point and label. The list is
// read again whenever it drops down, so media mounted later can be chosen.
class DriveList : public QComboBox
{
    Q_OBJECT
public:
    explicit DriveList(const Drives &drives, QWidget *parent = nullptr);

    void refresh(); // keeps the chosen drive chosen while it is still mounted
    // A folder listed before the drives, as long as the list lives (the user's music).
    void addFolder(const DriveVolume &folder);
    bool isFolder(int index) const;
    QString mountPoint(int index) const; // "" outside the list
    // The drive that holds `path`: the longest mount point it lies under; -1 for none.
    int driveOf(const QString &path) const;

    static QString text(const DriveVolume &volume);

    void showPopup() override;

private:
    const Drives &drives_;
    QList<DriveVolume> folders_;
};
