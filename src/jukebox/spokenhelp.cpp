#include "jukebox/spokenhelp.h"

#include "jukebox/playlistbox.h"
#include "platform/mediaplayer.h"
#include "platform/programfolder.h"

#include <QLabel>

QString SpokenHelp::path() { return ProgramFolder::file(QStringLiteral("\\instructions.mp3")); }

void SpokenHelp::play()
{
    j_.media->setEnabled(true);
    j_.playlist->horizental();
    j_.songTitle->setText(j_.media->url());
    // Setting the file starts it; an explicit play is only added when a file was loaded.
    j_.media->setUrl(path());
    if (!j_.songTitle->text().isEmpty())
        j_.media->play();
}
