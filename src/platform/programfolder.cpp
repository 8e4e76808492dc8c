#include "platform/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ProgramFolder {

QString path()
{
    const QString home = qEnvironmentVariable("VANTREL_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(QDir(home).absolutePath());
    return QCoreApplication::applicationDirPath();
}

QString stateFolder()
{
    const QString program = path();
    // Only a folder named by VANTREL_HOME keeps its own state: a build tree is deleted by a
    // clean build and an installed copy is shared, so both keep it in the user's state folder.
    if (!qEnvironmentVariableIsEmpty("VANTREL_HOME") && QFileInfo(program).isWritable())
        return program;
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/state");
    const QString dir = base + QStringLiteral("/vantrel");
    QDir().mkpath(dir);
    return dir;
}

QString file(const QString &systemText)
{
    QString name = systemText;
    if (name.startsWith(u'\\') || name.startsWith(u'/'))
        name.remove(0, 1);
    return path() + u'/' + name;
}

} // namespace ProgramFolder
