#include "jukebox/spokenhelp.h"

#include "model/form1model.h"
#include "jukebox/playlistbox.h"
#include "platform/mediaplayer.h"
#include "platform/programfolder.h"

QString SpokenHelp::path() { return ProgramFolder::file(QStringLiteral("\\instructions.mp3")); }

void SpokenHelp::play()
{
    j_.jukeboxPlayer->setEnabled(true);
    j_.playlist->horizental();
    j_.model->setJukeboxFile(j_.jukeboxPlayer->url());
    // Setting the file starts it; an explicit play is only added when a file was loaded.
    j_.jukeboxPlayer->setUrl(path());
    if (!j_.model->jukeboxFile().isEmpty())
        j_.jukeboxPlayer->play();
}
