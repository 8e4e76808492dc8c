#include "dj/decklistcommands.h"

#include "dj/deckfolder.h"
#include "dj/djmixer.h"
#include "platform/dialogs.h"

#include <QFileInfo>

DeckListCommands::DeckListCommands(DjMixer &mixer, Dialogs &dialogs) : mixer_(mixer), dialogs_(dialogs) {}

void DeckListCommands::addFile(int deck)
{
    addTarget_ = deck;
    // Any file at all: no filter, no title of our own; in the folder used last.
    FileDialogRequest request;
    request.folder = lastFolder_;
    const QString path = dialogs_.openFile(request);
    if (path.isEmpty())
        return;
    lastFolder_ = QFileInfo(path).path();
    mixer_.addToList(addTarget_, path);
}

void DeckListCommands::addFolder(int deck)
{
    addTarget_ = deck;
    const QString folder = dialogs_.pickFolder(QStringLiteral("Carpeta con MP3's:"), lastFolder_);
    if (folder.isEmpty())
        return;
    lastFolder_ = folder;
    for (const QString &path : DeckFolder::mp3Entries(folder))
        mixer_.addToList(addTarget_, path);
}
