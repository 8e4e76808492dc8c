#include "dj/decklistcommands.h"

#include "dj/deckfolder.h"
#include "dj/djmixer.h"
#include "platform/dialogs.h"

DeckListCommands::DeckListCommands(DjMixer &mixer, Dialogs &dialogs) : mixer_(mixer), dialogs_(dialogs) {}

void DeckListCommands::addFile(int deck)
{
    addTarget_ = deck;
    // Any file at all: no filter, no title of our own.
    const QString path = dialogs_.openFile(FileDialogRequest{});
    if (!path.isEmpty())
        mixer_.addToList(addTarget_, path);
}

void DeckListCommands::addFolder(int deck)
{
    addTarget_ = deck;
    const QString folder = dialogs_.pickFolder(QStringLiteral("Carpeta con MP3's:"), QString());
    if (folder.isEmpty())
        return;
    for (const QString &path : DeckFolder::mp3Entries(folder))
        mixer_.addToList(addTarget_, path);
}
