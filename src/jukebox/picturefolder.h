#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The "*.jpg" pictures of one folder (letter case ignored) in name order. The folder is
// listed again only when its modification time moved, so a scan every second costs one
// stat while the folder stays as it is.
class PictureFolder
{
public:
    enum class Result {
        Failed,    // no folder given, or it cannot be listed: folder and entries kept
        Unchanged, // the same folder, not modified since it was listed
        Refreshed, // the same folder, listed again
        NewFolder, // another folder, listed afresh
    };

    Result point(const QString &folder);
    const QString &folder() const { return folder_; }
    const QStringList &entries() const { return entries_; }

private:
    QString folder_;
    QStringList entries_;
    QDateTime listedStamp_; // the folder's modification time when it was listed
    bool stampTrusted_ = false;
};
