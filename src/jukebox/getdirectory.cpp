/*
 * Cuts after the last slash: "/music/a.mp3" gives "/music/".
 */
#include "jukebox/getdirectory.h"

QString getDirectory(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash + 1);
}
