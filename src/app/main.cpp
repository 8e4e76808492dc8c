#include "app/form1.h"
#include "app/sessionend.h"
#include "jukebox/playlistkeeper.h"
#include "platform/programicon.h"
#include "platform/taskbarskip.h"

#include <QApplication>
#include <QScreen>
#include <QSessionManager>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

bool socketExists(const QByteArray &path)
{
    struct stat info = {};
    return ::stat(path.constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// Qt aborts when it finds no display to open; say so plainly instead. A platform chosen by
// hand, or a remote X display, is left to Qt.
bool haveDisplay(int argc, char **argv)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0)
            return true;
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (!wayland.isEmpty()) {
        const QByteArray path = wayland.startsWith('/') ? wayland : qgetenv("XDG_RUNTIME_DIR") + '/' + wayland;
        if (socketExists(path))
            return true;
    }
    const QByteArray x11 = qgetenv("DISPLAY");
    if (x11.isEmpty())
        return false;
    if (!x11.startsWith(':'))
        return true; // host:display, reached over the network
    return socketExists("/tmp/.X11-unix/X" + x11.mid(1).split('.').first());
}

} // namespace

int main(int argc, char **argv)
{
    if (!haveDisplay(argc, argv)) {
        std::fprintf(stderr, "vantrel needs a graphical display: no X11 or Wayland display found\n");
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    QApplication::setWindowIcon(programIcon());

    // From before the first message box of the start-up: a session that ends during it
    // (SIGTERM while "Mixer can not open." is open) runs the shutdown and leaves every loop.
    Form1 *window = nullptr;
    bool ended = false;
    SessionEnd sessionEnd([&window, &ended] {
        ended = true;
        if (window) {
            window->shutDown();
            window->close();
        }
        QCoreApplication::exit(0);
    });

    Form1 form(makeSystemPlatform());
    window = &form;
    if (!form.startUp())
        return 1;
    if (ended)
        return 0;
    new TaskbarSkip(&form);
    // Without a window manager showFullScreen() alone leaves the design size.
    form.setGeometry(form.screen()->geometry());
    form.showFullScreen();

    // A desktop logout may end the process without closing the window: keep the playlist first.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &form,
                     [&form](QSessionManager &) { form.playlistKeeper().save(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &form, [&form] { form.shutDown(); });
    return app.exec();
}
