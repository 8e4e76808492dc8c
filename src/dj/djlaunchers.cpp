/*
 * Starts one of two outside programs for the DJ panel by walking a fixed list of candidates in
 * order and launching the first one found. If none is found, it shows a message box titled with
 * the application name. The volume mixer is looked up on the PATH by each command's first word;
 * the disc burner is checked at fixed absolute paths.
 */
#include "dj/djlaunchers.h"

#include "platform/dialogs.h"
#include "platform/launcher.h"

#include <QCoreApplication>
#include <QStringList>

const QStringList &DjLaunchers::mixerCommands()
{
    // Built once on the first call. Each entry is a program name, optionally followed by
    // space-separated arguments that are passed on when it is started.
    static const QStringList commands{QStringLiteral("pavucontrol"), QStringLiteral("pwvucontrol"),
                                      QStringLiteral("pavucontrol-qt"), QStringLiteral("gnome-control-center sound")};
    return commands;
}

const QStringList &DjLaunchers::burnerPaths()
{
    static const QStringList paths{QStringLiteral("/usr/bin/brasero"), QStringLiteral("/usr/bin/k3b"),
                                   QStringLiteral("/usr/bin/xfburn")};
    return paths;
}

DjLaunchers::DjLaunchers(Launcher &launcher, Dialogs &dialogs) : launcher_(launcher), dialogs_(dialogs) {}

void DjLaunchers::startVolumeMixer(const QString &bitness)
{
    // Any other text, an empty string included, returns without starting anything and without
    // showing a message.
    if (bitness != QStringLiteral("32") && bitness != QStringLiteral("64"))
        return;
    for (const QString &command : mixerCommands()) {
        QStringList words = command.split(u' ');
        const QString program = launcher_.findOnPath(words.takeFirst());
        if (!program.isEmpty()) {
            launcher_.start(program, words, Launcher::Window::Normal);
            return;
        }
    }
    dialogs_.message(QStringLiteral("No volume mixer was found. Please install one of pavucontrol, pwvucontrol, "
                                    "pavucontrol-qt or gnome-control-center."),
                     QCoreApplication::applicationName());
}

void DjLaunchers::startDiscBurner()
{
    for (const QString &path : burnerPaths()) {
        if (launcher_.isExecutable(path)) {
            launcher_.start(path, {}, Launcher::Window::Minimised);
            return;
        }
    }
    dialogs_.message(QStringLiteral("File does not exist. Please install a CD burning program (Brasero, K3b or Xfburn)"),
                     QCoreApplication::applicationName());
}
