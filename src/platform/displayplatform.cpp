/*
 * Decides, before the application object exists, whether to ask Qt for the xcb platform. preferX11
 * gathers QT_QPA_PLATFORM, any "-platform" argument, WAYLAND_DISPLAY and DISPLAY into an
 * Environment, and choose turns that into a platform name or nothing. Only when a name comes back
 * is QT_QPA_PLATFORM set. started later removes that setting again and logs the Wayland limits if
 * Qt ended up on a Wayland platform.
 */
#include "platform/displayplatform.h"

#include <QGuiApplication>
#include <QLoggingCategory>

#include <cstring>
#include <sys/stat.h>

Q_LOGGING_CATEGORY(lcDisplay, "vantrel.display", QtInfoMsg)

namespace {

bool isSocket(const QByteArray &path)
{
    struct stat info = {};
    return ::stat(path.constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// For ":1.0" the display number "1" is the text after the colon up to the first dot, and the
// socket /tmp/.X11-unix/X1 must exist. A name with a host part is not checked.
bool x11Reachable(const QByteArray &display)
{
    if (display.isEmpty())
        return false;
    if (!display.startsWith(':'))
        return true; // host:display, over the network
    return isSocket("/tmp/.X11-unix/X" + display.mid(1).split('.').first());
}

} // namespace

QByteArray DisplayPlatform::choose(const Environment &env)
{
    // Either explicit choice wins: returning empty leaves Qt to honour it.
    if (!env.qpaPlatform.isEmpty() || env.platformArgument)
        return {};
    if (!env.waylandDisplay.isEmpty() && env.x11Reachable)
        return QByteArrayLiteral("xcb");
    return {};
}

bool DisplayPlatform::preferX11(int argc, char **argv)
{
    Environment env;
    env.qpaPlatform = qgetenv("QT_QPA_PLATFORM");
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0)
            env.platformArgument = true;
    env.waylandDisplay = qgetenv("WAYLAND_DISPLAY");
    env.x11Display = qgetenv("DISPLAY");
    env.x11Reachable = x11Reachable(env.x11Display);
    const QByteArray platform = choose(env);
    if (platform.isEmpty())
        return false;
    qputenv("QT_QPA_PLATFORM", platform);
    return true;
}

void DisplayPlatform::started(bool preferredX11)
{
    if (preferredX11)
        qunsetenv("QT_QPA_PLATFORM");
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        qCInfo(lcDisplay).noquote() << waylandLimits();
}

QString DisplayPlatform::waylandLimits()
{
    return QStringLiteral("Running natively on Wayland, which lets no program place its windows or keep them "
                          "off the task bar: the mini window opens where the desktop puts it, and the main "
                          "window shows in the task bar. A session with XWayland (DISPLAY set) avoids this.");
}
