#pragma once

#include <QString>

class Dialogs;
class Launcher;

// The DJ panel's two outside programs: the desktop's volume mixer and a disc burner.
class DjLaunchers
{
public:
    // In the order they are looked for; arguments follow the program's name.
    static const QStringList &mixerCommands();
    static const QStringList &burnerPaths();

    DjLaunchers(Launcher &launcher, Dialogs &dialogs);

    // `bitness` is the system-bitness text ("32" or "64"); anything else does nothing.
    void startVolumeMixer(const QString &bitness);
    void startDiscBurner();

private:
    Launcher &launcher_;
    Dialogs &dialogs_;
};
