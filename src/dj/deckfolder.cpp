#include "dj/deckfolder.h"

#include <QDirIterator>

QStringList DeckFolder::mp3Entries(const QString &folder)
{
    QString base = folder;
    if (!base.endsWith(u'/'))
        base += u'/';
    QStringList paths;
    // QDirIterator walks in the order readdir() returns, unsorted.
    QDirIterator it(base, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (name.right(4).toUpper() == QStringLiteral(".MP3"))
            paths << base + name;
    }
    return paths;
}
