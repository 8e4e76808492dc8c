/*
 * Turns items handed in from outside into local paths and adds them to the playlist. expand
 * resolves each item to a path, then sorts it into one of four kinds: missing, folder, playlist or
 * plain file. Folders are walked by musicFilesUnder, which never holds more than 2 × limit + 1
 * paths. Playlists are read through PlaylistFiles::read, nested lists included. add expands with
 * kMaxFolderFiles, drops what a list file cannot store, then appends and removes duplicates. It
 * may start playback, then reports in at most two messages: one for the folder cap, one for
 * everything left out.
 */
#include "jukebox/playlistadder.h"

#include "jukebox/leftoutmessage.h"
#include "jukebox/listfile.h"
#include "jukebox/musictypes.h"
#include "jukebox/playlistbox.h"
#include "jukebox/playlistfiles.h"
#include "jukebox/transport.h"
#include "platform/dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <limits>

namespace {

QString localPath(const QString &item, const QString &workingFolder)
{
    // A file URL that is not local gives an empty path, which expand reports as NotLocal.
    if (item.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive)) {
        const QUrl url(item);
        return url.isLocalFile() ? QDir::cleanPath(url.toLocalFile()) : QString();
    }
    if (item.contains(QStringLiteral("://")))
        return {}; // the jukebox plays local files only
    // Relative items resolve against the working folder and ".." is folded away: "../a.mp3" in
    // "/home/u/music" becomes "/home/u/a.mp3".
    return QDir::cleanPath(QDir(workingFolder).absoluteFilePath(item));
}

// Name order, folders' contents grouped, as a file manager shows them; case decides ties so
// the order never depends on the order the disk gives.
bool nameOrder(const QString &a, const QString &b)
{
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    // "ABC" and "abc" tie when case is folded; the plain comparison then puts "ABC" first, since
    // 'A' sorts before 'a'.
    return folded != 0 ? folded < 0 : a < b;
}

// The first `limit` music files under `folder` in name order, and how many more there are.
QStringList musicFilesUnder(const QString &folder, int limit, int *leftOut)
{
    QStringList files;
    qsizetype dropped = 0;
    // Only the first `limit` in name order are kept, in room for twice as many at most.
    const auto keepFirst = [&files, &dropped, limit] {
        // Moves the `limit` smallest names to the front, unsorted; needs more than `limit` files.
        // With limit 3 and 7 files, 3 stay and `dropped` grows by 4.
        std::nth_element(files.begin(), files.begin() + limit, files.end(), nameOrder);
        dropped += files.size() - limit;
        files.resize(limit);
    };
    // No links followed: a link loop or a link to "/" would walk for ever.
    QDirIterator it(folder, MusicTypes::patterns(), QDir::Files | QDir::Readable,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Linked files are skipped as well and are counted nowhere.
        if (it.fileInfo().isSymLink())
            continue;
        files << path;
        // Trimming only at 2 × limit + 1 drops at least limit + 1 names each time, so the walk's
        // memory stays bounded.
        if (files.size() >= 2 * qsizetype(limit) + 1)
            keepFirst();
    }
    // Trims what is left when between limit + 1 and 2 × limit names remain.
    if (files.size() > limit)
        keepFirst();
    // nth_element left the kept names unordered.
    std::sort(files.begin(), files.end(), nameOrder);
    *leftOut += int(std::min<qsizetype>(dropped, std::numeric_limits<int>::max()));
    return files;
}

} // namespace

PlaylistAdder::Expanded PlaylistAdder::expand(const QStringList &items, const QString &workingFolder, int folderLimit)
{
    Expanded result;
    const auto leaveOut = [&result](const QString &item, LeftOut::Reason reason) {
        result.leftOut << LeftOut{item, reason};
    };
    for (const QString &item : items) {
        const QString path = localPath(item, workingFolder);
        const QFileInfo info(path);
        // Checked before existence: an empty path would otherwise be reported as NotFound.
        if (path.isEmpty()) {
            leaveOut(item, LeftOut::Reason::NotLocal);
        } else if (!info.exists()) {
            leaveOut(item, LeftOut::Reason::NotFound);
        } else if (info.isDir()) {
            const QStringList files = musicFilesUnder(path, folderLimit, &result.folderFilesLeftOut);
            if (files.isEmpty())
                leaveOut(item, LeftOut::Reason::NothingToPlay);
            result.entries << files;
        } else if (PlaylistFiles::isPlaylist(path)) {
            const ListFile::ReadResult list = PlaylistFiles::read(path);
            // An empty, complete list gave NothingToPlay; an empty, cut-short one gave Unreadable.
            // A cut-short list that gave entries keeps them and is not named.
            if (list.notText)
                leaveOut(item, LeftOut::Reason::NotAPlaylist);
            else if (list.entries.isEmpty())
                leaveOut(item, list.complete ? LeftOut::Reason::NothingToPlay : LeftOut::Reason::Unreadable);
            result.entries << list.entries;
            result.leftOut << list.leftOut;
        } else {
            // Any other existing file goes in as it is, whatever its type.
            result.entries << path;
        }
    }
    return result;
}

int PlaylistAdder::add(const QStringList &items, const QString &workingFolder, Start start)
{
    Expanded expanded = expand(items, workingFolder, kMaxFolderFiles);
    QStringList accepted;
    // An entry the list file format cannot hold is reported as CannotKeep and never reaches the
    // playlist.
    for (const QString &path : std::as_const(expanded.entries)) {
        if (ListFile::canStore(path))
            accepted << path;
        else
            expanded.leftOut << LeftOut{path, LeftOut::Reason::CannotKeep};
    }
    j_.playlist->appendEntries(accepted);
    // The first occurrence is kept, so an added path already listed stays at its earlier row.
    j_.playlist->removeDuplicates();
    if (start == Start::First && !accepted.isEmpty()) {
        // Looked up after the duplicates went: with [a, b] listed and [b, c] added, b plays from
        // row 1, not row 2.
        const int row = int(j_.playlist->entries().indexOf(accepted.first()));
        transport_.selectFromCode(row);
        transport_.playEntry(row);
    }
    if (expanded.folderFilesLeftOut > 0)
        j_.dialogs->message(QStringLiteral("Only the first %1 music files of a folder, in name order, are added at once: "
                                           "%2 more were left out.")
                                .arg(kMaxFolderFiles)
                                .arg(expanded.folderFilesLeftOut),
                            QCoreApplication::applicationName(), Dialogs::Icon::Information);
    if (!expanded.leftOut.isEmpty())
        j_.dialogs->message(LeftOutMessage::text(expanded.leftOut), QStringLiteral("Error"), Dialogs::Icon::Warning);
    // Counts the expanded entries, including those refused as CannotKeep and those removed as
    // duplicates.
    return int(expanded.entries.size());
}
