/*
 * An event filter on the playlist's viewport that takes drags of local files, ahead of the view's
 * own drag handling. Drags and drops are accepted only when the data carries at least one local
 * file URL. A drop hands those files to PlaylistAdder, which resolves them against the process's
 * current folder. Playback is left as it is.
 */
#include "jukebox/playlistdroptarget.h"

#include "jukebox/playlistadder.h"
#include "jukebox/playlistbox.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

QStringList localFiles(const QMimeData *data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    const QList<QUrl> urls = data->urls();
    // URLs that are not local files are dropped silently; a mixed drop keeps only its local files.
    for (const QUrl &url : urls)
        if (url.isLocalFile())
            files << url.toLocalFile();
    return files;
}

} // namespace

PlaylistDropTarget::PlaylistDropTarget(PlaylistBox *playlist, PlaylistAdder &adder)
    : QObject(playlist), adder_(adder)
{
    // The list's own drop handling would move items; the viewport's events come here first.
    playlist->viewport()->setAcceptDrops(true);
    // The filter is parented to the playlist, so it is deleted with it.
    playlist->viewport()->installEventFilter(this);
}

bool PlaylistDropTarget::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDropEvent *>(event);
        if (localFiles(drag->mimeData()).isEmpty())
            drag->ignore();
        else
            drag->acceptProposedAction();
        // Consumed even when ignored, so the list view never handles the drag itself.
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QStringList files = localFiles(drop->mimeData());
        if (files.isEmpty()) {
            drop->ignore();
            return true;
        }
        // Accepted before adding: the adder's messages come after the drop has been answered.
        drop->acceptProposedAction();
        adder_.add(files, QDir::currentPath(), PlaylistAdder::Start::No);
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
