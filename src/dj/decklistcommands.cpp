/*
 * Runs the two add commands: it asks the user through the dialogs and remembers the target deck
 * and the folder. It then reads the tags on a worker and hands the rows to the mixer when the read
 * completes.
 */
#include "dj/decklistcommands.h"

#include "dj/deckfolder.h"
#include "dj/djmixer.h"
#include "dj/mp3tag.h"
#include "platform/dialogs.h"

#include <QFileInfo>
#include <QList>

DeckListCommands::DeckListCommands(DjMixer &mixer, Dialogs &dialogs) : mixer_(mixer), dialogs_(dialogs) {}

DeckTrack DeckListCommands::trackOf(const QString &path)
{
    Mp3Tag tag;
    // The result of read is not checked; both fields are trimmed of outer blanks as they come.
    Mp3Tag::read(path, tag);
    return DeckTrack{tag.title.trimmed(), tag.artist.trimmed(), path};
}

void DeckListCommands::addFile(int deck)
{
    // The target is set before the dialog opens, so a cancelled add still changes addTarget().
    addTarget_ = deck;
    // Any file at all: no filter, no title of our own; in the folder used last.
    FileDialogRequest request;
    request.folder = lastFolder_;
    const QString path = dialogs_.openFile(request);
    if (path.isEmpty())
        return;
    lastFolder_ = QFileInfo(path).path();
    // The path is captured by value because the read finishes after this call returns. The mixer
    // is only reached in the completion callback.
    reads_.run<DeckTrack>([path] { return trackOf(path); },
                          [this, deck](const DeckTrack &track) { mixer_.addTrack(deck, track); });
}

void DeckListCommands::addFolder(int deck)
{
    addTarget_ = deck;
    const QString folder = dialogs_.pickFolder(QStringLiteral("Carpeta con MP3's:"), lastFolder_);
    if (folder.isEmpty())
        return;
    lastFolder_ = folder;
    reads_.run<QList<DeckTrack>>(
        [folder] {
            QList<DeckTrack> tracks;
            for (const QString &path : DeckFolder::mp3Entries(folder))
                tracks << trackOf(path);
            return tracks;
        },
        [this, deck](const QList<DeckTrack> &tracks) {
            for (const DeckTrack &track : tracks)
                mixer_.addTrack(deck, track);
        });
}
