#pragma once

#include <QString>
#include <QStringList>

// What the program was asked on its command line. Parsed before any window or display
// exists, so --help and --version answer on a machine without one.
struct CommandLine
{
    enum class Action { Run, Help, Version, Error };

    Action action = Action::Run;
    QStringList items;   // files, folders, file:// URLs and playlists, as given
    QString text;        // what to print for Help, Version and Error
    int exitCode = 0;    // for anything but Run

    // `arguments` includes the program name first, as QCoreApplication::arguments() gives.
    static CommandLine parse(const QStringList &arguments);
};
