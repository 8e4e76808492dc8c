#include "app/commandline.h"
#include "app/form1.h"
#include "app/mprisservice.h"
#include "app/sessionend.h"
#include "jukebox/playlistadder.h"
#include "jukebox/playlistcommands.h"
#include "platform/instancechannel.h"
#include "platform/programfolder.h"
#include "platform/programicon.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QScreen>
#include <QSessionManager>
#include <cstdio>

namespace {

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

    QApplication app(argc, argv);
    nameApplication();
    QGuiApplication::setDesktopFileName(QStringLiteral("example.vantrel.Vantrel"));
    QApplication::setWindowIcon(programIcon());

    Form1 form(makeSystemPlatform());
    if (!form.startUp())
        return 1;
    // Without a window manager showFullScreen() alone leaves the design size.
    form.setGeometry(form.screen()->geometry());
    form.showFullScreen();

    SessionEnd sessionEnd([&form] { form.close(); });
    // A desktop logout may end the process without closing the window: keep the playlist first.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &form,
                     [&form](QSessionManager &) { form.playlistCommands().savePlaylistFile(Form1::registryPath()); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &form, [&form] { form.shutDown(); });

    PlaylistAdder &adder = form.playlistAdder();
    if (!command.items.isEmpty())
        adder.add(command.items, QDir::currentPath(), PlaylistAdder::Start::First);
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
                        [&adder](const QString &uri) { adder.add({uri}, QDir::currentPath(), PlaylistAdder::Start::First); }});
    // Without a session bus the program runs as before, only without desktop media controls.
    mpris.publish(QDBusConnection::sessionBus());

    return app.exec();
}
