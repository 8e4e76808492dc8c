#include "app/commandline.h"
#include "app/form1.h"
#include "app/mprisservice.h"
#include "app/sessionend.h"
#include "jukebox/playlistkeeper.h"
#include "jukebox/playlistadder.h"
#include "jukebox/playlistcommands.h"
#include "platform/displayplatform.h"
#include "platform/gstmediaplayer.h"
#include "platform/gstpipelineowner.h"
#include "platform/instancechannel.h"
#include "platform/programfolder.h"
#include "platform/programicon.h"
#include "platform/taskbarskip.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QScreen>
#include <QSessionManager>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sys/stat.h>
#include <thread>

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

// Teardown joins the media workers, and one stuck in a file call on a hung network mount
// would keep the process alive for ever. The playlist is saved before this is armed, and a
// running take is finished well within the grace, so after it the process just ends.
void armExitDeadline()
{
    static std::once_flag armed;
    std::call_once(armed, [] {
        std::thread([] {
            std::this_thread::sleep_for(std::chrono::seconds(10));
            std::_Exit(0);
        }).detach();
    });
}

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Vantrel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VANTREL_VERSION));
}

void bringToFront(QWidget &form)
{
    form.showFullScreen();
    form.raise();
    form.activateWindow();
}

} // namespace

int main(int argc, char **argv)
{
    CommandLine command;
    std::unique_ptr<InstanceChannel> channel;
    {
        // No display is needed to answer --help, --version or to hand files to a running copy.
        QCoreApplication core(argc, argv);
        nameApplication();
        command = CommandLine::parse(core.arguments());
        if (command.action != CommandLine::Action::Run) {
            std::fputs(command.text.toLocal8Bit().constData(),
                       command.action == CommandLine::Action::Error ? stderr : stdout);
            return command.exitCode;
        }
        channel = std::make_unique<InstanceChannel>(ProgramFolder::stateFolder());
        switch (channel->claim()) {
        case InstanceChannel::Claim::Primary:
            break;
        case InstanceChannel::Claim::Taken:
            if (channel->handOver(command.items, QDir::currentPath()))
                return 0;
            std::fputs("Vantrel is already running and did not answer.\n", stderr);
            return 1;
        case InstanceChannel::Claim::Unavailable:
            channel.reset(); // a read-only state folder: run alone, as before
            break;
        }
    }

    if (!haveDisplay(argc, argv)) {
        std::fprintf(stderr, "vantrel needs a graphical display: no X11 or Wayland display found\n");
        return 1;
    }
    // Both take a while: GStreamer reads its plugin registry while Qt reaches the display.
    GstMediaPlayer::initInBackground();
    GstPipelineOwner::warmUpInBackground();
    const bool preferredX11 = DisplayPlatform::preferX11(argc, argv);
    QApplication app(argc, argv);
    DisplayPlatform::started(preferredX11);
    nameApplication();
    QGuiApplication::setDesktopFileName(QStringLiteral("example.vantrel.Vantrel"));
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
        armExitDeadline();
        QCoreApplication::exit(0);
    });

    // Files named on the command line play first: the kept first entry then only prerolls.
    Form1 form(makeSystemPlatform(PlaylistKeeper::firstEntry(Form1::registryPath(), Form1::installedRegistryPath()),
                                  command.items.isEmpty() ? FirstEntry::Sounding : FirstEntry::Prepared));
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
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &form, [&form] {
        form.shutDown();
        armExitDeadline();
    });

    PlaylistAdder &adder = form.playlistAdder();
    if (!command.items.isEmpty())
        adder.add(command.items, QDir::currentPath(), PlaylistAdder::Start::First);
    // A session that ended while a message about those items was open has been shut down
    // already; the main loop must not start after it.
    if (ended)
        return 0;
    if (channel) {
        QObject::connect(channel.get(), &InstanceChannel::received, &form,
                         [&form, &adder](const QStringList &items, const QString &workingFolder) {
                             adder.add(items, workingFolder, PlaylistAdder::Start::First);
                             bringToFront(form);
                         });
        channel->listen();
    }

    MprisService mpris(form.jukebox(), form.transport(),
                       {[&form] { bringToFront(form); }, [&form] { form.close(); },
                        [&adder](const QString &uri) { adder.add({uri}, QDir::currentPath(), PlaylistAdder::Start::First); }},
                       *form.platform().timerRunner);
    // Without a session bus the program runs as before, only without desktop media controls.
    mpris.publish(QDBusConnection::sessionBus());

    return app.exec();
}
