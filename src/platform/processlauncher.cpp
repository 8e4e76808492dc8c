#include "platform/processlauncher.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

QString ProcessLauncher::findOnPath(const QString &program) const
{
    return QStandardPaths::findExecutable(program);
}

bool ProcessLauncher::isExecutable(const QString &path) const
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

bool ProcessLauncher::start(const QString &program, const QStringList &arguments, Window)
{
    // X11 and Wayland give a starting program no say over its first window state, so a
    // minimised start is the program's own business; the request is kept for the record.
    return QProcess::startDetached(program, arguments);
}
