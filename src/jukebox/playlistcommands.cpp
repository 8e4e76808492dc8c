/*
 * Carries out the playlist commands through the shared Jukebox handles. Load picks a file in a
 * dialog and reads it through `reads_` off the window's thread. The result arrives later in
 * landLoaded, which appends entries and reports problems. Save writes by suffix through
 * PlaylistFiles. Load and save share lastDialogFileName_, so the save dialog offers the name used
 * last. Delete and clear reset the model's jukebox file. The start-up load and the shutdown save
 * use ListFile directly, with no dialog or message.
 */
#include "jukebox/playlistcommands.h"

#include "model/form1model.h"
#include "jukebox/leftoutmessage.h"
#include "jukebox/listfile.h"
#include "jukebox/playlistfiles.h"
#include "jukebox/playlistbox.h"
#include "platform/dialogs.h"
#include "platform/mediaplayer.h"

#include <QFileInfo>

void PlaylistCommands::load()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Load VTRL list.");
    request.filter = PlaylistFiles::dialogFilter();
    const QString path = j_.dialogs->openFile(request);
    if (path.isEmpty())
        return;
    // Remembered before the read, so it is offered on save even when the read fails.
    lastDialogFileName_ = path;
    reads_.run<ListFile::ReadResult>([path] { return PlaylistFiles::read(path); },
                                     [this, path](ListFile::ReadResult result) { landLoaded(path, std::move(result)); });
}

void PlaylistCommands::landLoaded(const QString &path, ListFile::ReadResult result)
{
    // Nothing is appended from a file that is not text.
    if (result.notText) {
        j_.dialogs->message(QStringLiteral("%1 is not a playlist.").arg(QFileInfo(path).fileName()),
                            QStringLiteral("Error"), Dialogs::Icon::Warning);
        return;
    }
    // Appended before the completeness check: a read cut short still adds what it got, then shows
    // "File Not Found".
    j_.playlist->appendEntries(result.entries);
    if (!result.complete) {
        j_.dialogs->message(QStringLiteral("File Not Found"), QStringLiteral("Error"));
        return;
    }
    // The program's own list files keep their rules: an empty one adds nothing, silently.
    if (PlaylistFiles::isForeignPlaylist(path) && result.entries.isEmpty())
        result.leftOut.prepend(LeftOut{path, LeftOut::Reason::NothingToPlay});
    if (!result.leftOut.isEmpty())
        j_.dialogs->message(LeftOutMessage::text(result.leftOut), QStringLiteral("Error"), Dialogs::Icon::Warning);
}

void PlaylistCommands::save()
{
    FileDialogRequest request;
    request.fileName = lastDialogFileName_;
    request.filter = PlaylistFiles::dialogFilter();
    request.defaultExtension = QStringLiteral("VTRL");
    request.promptOverwrite = true;
    const QString path = j_.dialogs->saveFile(request);
    if (path.isEmpty())
        return;
    lastDialogFileName_ = path;
    QStringList skipped;
    // Entries the chosen format cannot hold are written out of the file and named in the message.
    PlaylistFiles::write(path, j_.playlist->entries(), &skipped);
    if (!skipped.isEmpty())
        j_.dialogs->message(QStringLiteral("These entries cannot be kept in a list file and were left out:\n")
                                + LeftOutMessage::lines(skipped),
                            QStringLiteral("Error"), Dialogs::Icon::Warning);
}

void PlaylistCommands::deleteItem()
{
    const int row = j_.playlist->selectedIndex();
    if (row < 0) {
        j_.dialogs->message(QStringLiteral("No file selected"), QStringLiteral("Error"), Dialogs::Icon::Warning);
        return;
    }
    j_.playlist->removeEntry(row);
    // The selection is cleared rather than moved to the next row.
    j_.playlist->select(-1);
    j_.model->setJukeboxFile(QString());
}

void PlaylistCommands::clear()
{
    j_.playlist->clear();
    j_.model->setJukeboxFile(QString());
}

void PlaylistCommands::click(int row)
{
    j_.playlist->select(row);
    // Stores the player's current URL, not the clicked row's entry.
    j_.model->setJukeboxFile(j_.jukeboxPlayer->url());
    j_.playlist->horizental();
}

bool PlaylistCommands::loadPlaylistFile(const QString &path)
{
    // Read on the calling thread in the program's own format; nested lists are not expanded and
    // nothing left out is reported.
    const ListFile::ReadResult result = ListFile::read(path);
    j_.playlist->appendEntries(result.entries);
    return result.complete;
}

bool PlaylistCommands::savePlaylistFile(const QString &path)
{
    // Always the program's own format, whatever the suffix, with no list of skipped entries.
    return ListFile::write(path, j_.playlist->entries());
}
