#include "jukebox/picturefolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A change made within the file system's time-stamp granularity of a listing may leave the
// modification time as it was; a folder modified this recently is listed again next time.
constexpr qint64 kFreshStampMs = 2000;

QDateTime modificationTime(const QString &folder)
{
    return QFileInfo(folder).fileTime(QFileDevice::FileModificationTime);
}

} // namespace

PictureFolder::Result PictureFolder::point(const QString &folder)
{
    if (folder.isEmpty())
        return Result::Failed;
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable() || !info.isExecutable())
        return Result::Failed;

    const bool sameFolder = folder == folder_;
    const QDateTime stamp = modificationTime(folder);
    if (sameFolder && stampTrusted_ && stamp == listedStamp_)
        return Result::Unchanged;

    QDir dir(folder);
    dir.setNameFilters({QStringLiteral("*.jpg")});
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    entries_ = dir.entryList();
    folder_ = folder;
    listedStamp_ = stamp;
    stampTrusted_ = stamp.isValid() && modificationTime(folder) == stamp
                    && stamp.msecsTo(QDateTime::currentDateTimeUtc()) > kFreshStampMs;
    return sameFolder ? Result::Refreshed : Result::NewFolder;
}
