#pragma once

#include <QByteArray>
#include <QString>

// Which of the session's displays the program runs on. Placing a window (the mini window at
// the screen's right edge) and keeping one off the task bar work on X11 only: where the
// session offers X11 beside Wayland (XWayland), the program runs there; on Wayland alone it
// runs natively and says once what it cannot do.
class DisplayPlatform
{
public:
    struct Environment
    {
        QByteArray qpaPlatform;    // QT_QPA_PLATFORM: the user's own choice
        bool platformArgument = false; // "-platform" on the command line
        QByteArray waylandDisplay; // WAYLAND_DISPLAY
        QByteArray x11Display;     // DISPLAY
        bool x11Reachable = false; // DISPLAY names a socket that exists, or another host
    };

    // The Qt platform to ask for, or "" to leave the choice to Qt.
    static QByteArray choose(const Environment &env);

    // Reads the environment and asks for X11 where `choose` says so, before the
    // application object exists. Returns whether it did.
    static bool preferX11(int argc, char **argv);
    // Once the application runs: takes the request back out of the environment, so the
    // programs it starts choose for themselves, and logs what Wayland cannot honour.
    static void started(bool preferredX11);

    // What a native Wayland session cannot do for this program; logged once.
    static QString waylandLimits();
};
