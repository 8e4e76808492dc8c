#include "jukebox/playlistadder.h"

#include "jukebox/brieflist.h"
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

bool isListFile(const QString &path)
{
    return PlaylistFiles::isForeignPlaylist(path) || QFileInfo(path).suffix().compare(u"vtrl", Qt::CaseInsensitive) == 0;
}

} // namespace

PlaylistAdder::Expanded PlaylistAdder::expand(const QStringList &items, const QString &workingFolder)
{
    Expanded result;
    for (const QString &item : items) {
        const QString path = localPath(item, workingFolder);
        const QFileInfo info(path);
        if (path.isEmpty() || !info.exists()) {
            result.missing << item;
        } else if (info.isDir()) {
            result.entries << musicFilesUnder(path);
        } else if (isListFile(path)) {
            const ListFile::ReadResult list = PlaylistFiles::read(path);
            if (list.notText)
                result.notLists << path;
            else if (list.entries.isEmpty() && !list.complete)
                result.missing << item;
            result.entries << list.entries;
        } else {
            result.entries << path;
        }
    }
    return result;
}

int PlaylistAdder::add(const QStringList &items, const QString &workingFolder, Start start)
{
    const Expanded expanded = expand(items, workingFolder);
    QStringList accepted;
    QStringList refused;
    for (const QString &path : expanded.entries)
        (ListFile::canStore(path) ? accepted : refused) << path;
    j_.playlist->appendEntries(accepted);
    j_.playlist->removeDuplicates();
    if (start == Start::First && !accepted.isEmpty()) {
        const int row = int(j_.playlist->entries().indexOf(accepted.first()));
        transport_.selectFromCode(row);
        transport_.playEntry(row);
    }
    if (!expanded.notLists.isEmpty())
        j_.dialogs->message(QStringLiteral("These files are not playlists and were not added:\n")
                                + BriefList::text(expanded.notLists),
                            QStringLiteral("Error"), Dialogs::Icon::Warning);
    if (!refused.isEmpty())
        j_.dialogs->message(QStringLiteral("These files cannot be kept in a playlist and were not added:\n")
                                + BriefList::text(refused),
                            QStringLiteral("Error"), Dialogs::Icon::Warning);
    return int(expanded.entries.size());
}
