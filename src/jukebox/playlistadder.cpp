#include "jukebox/playlistadder.h"

#include "jukebox/leftoutmessage.h"
#include "jukebox/listfile.h"
#include "jukebox/musictypes.h"
#include "jukebox/playlistbox.h"
#include "jukebox/playlistfiles.h"
#include "jukebox/transport.h"
#include "platform/dialogs.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>

namespace {

// A dropped home folder must not hold the window for minutes.
constexpr int kMaxFolderFiles = 20000;

QString localPath(const QString &item, const QString &workingFolder)
{
    if (item.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive)) {
        const QUrl url(item);
        return url.isLocalFile() ? QDir::cleanPath(url.toLocalFile()) : QString();
    }
    if (item.contains(QStringLiteral("://")))
        return {}; // the jukebox plays local files only
    return QDir::cleanPath(QDir(workingFolder).absoluteFilePath(item));
}

QStringList musicFilesUnder(const QString &folder)
{
    QStringList files;
    // No links followed: a link loop or a link to "/" would walk for ever.
    QDirIterator it(folder, MusicTypes::patterns(), QDir::Files | QDir::Readable,
                    QDirIterator::Subdirectories);
    while (it.hasNext() && files.size() < kMaxFolderFiles) {
        const QString path = it.next();
        if (!it.fileInfo().isSymLink())
            files << path;
    }
    // Name order, folders' contents grouped, as a file manager shows them.
    std::sort(files.begin(), files.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return files;
}

} // namespace

PlaylistAdder::Expanded PlaylistAdder::expand(const QStringList &items, const QString &workingFolder)
{
    Expanded result;
    const auto leaveOut = [&result](const QString &item, LeftOut::Reason reason) {
        result.leftOut << LeftOut{item, reason};
    };
    for (const QString &item : items) {
        const QString path = localPath(item, workingFolder);
        const QFileInfo info(path);
        if (path.isEmpty()) {
            leaveOut(item, LeftOut::Reason::NotLocal);
        } else if (!info.exists()) {
            leaveOut(item, LeftOut::Reason::NotFound);
        } else if (info.isDir()) {
            const QStringList files = musicFilesUnder(path);
            if (files.isEmpty())
                leaveOut(item, LeftOut::Reason::NothingToPlay);
            result.entries << files;
        } else if (PlaylistFiles::isPlaylist(path)) {
            const ListFile::ReadResult list = PlaylistFiles::read(path);
            if (list.entries.isEmpty())
                leaveOut(item, list.complete ? LeftOut::Reason::NothingToPlay : LeftOut::Reason::Unreadable);
            result.entries << list.entries;
            result.leftOut << list.leftOut;
        } else {
            result.entries << path;
        }
    }
    return result;
}

int PlaylistAdder::add(const QStringList &items, const QString &workingFolder, Start start)
{
    Expanded expanded = expand(items, workingFolder);
    QStringList accepted;
    for (const QString &path : std::as_const(expanded.entries)) {
        if (ListFile::canStore(path))
            accepted << path;
        else
            expanded.leftOut << LeftOut{path, LeftOut::Reason::CannotKeep};
    }
    j_.playlist->appendEntries(accepted);
    j_.playlist->removeDuplicates();
    if (start == Start::First && !accepted.isEmpty()) {
        const int row = int(j_.playlist->entries().indexOf(accepted.first()));
        transport_.selectFromCode(row);
        transport_.playEntry(row);
    }
    if (!expanded.leftOut.isEmpty())
        j_.dialogs->message(LeftOutMessage::text(expanded.leftOut), QStringLiteral("Error"), Dialogs::Icon::Warning);
    return int(expanded.entries.size());
}
