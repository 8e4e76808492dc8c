#include "app/form1.h"
#include "app/sessionend.h"
#include "jukebox/playlistcommands.h"
#include "platform/programicon.h"
#include "platform/taskbarskip.h"

#include <QApplication>
#include <QScreen>
#include <QSessionManager>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    QApplication::setWindowIcon(programIcon());

    Form1 form(makeSystemPlatform());
    if (!form.startUp())
        return 1;
    new TaskbarSkip(&form);
    // Without a window manager showFullScreen() alone leaves the design size.
    form.setGeometry(form.screen()->geometry());
    form.showFullScreen();

    SessionEnd sessionEnd([&form] { form.close(); });
    // A desktop logout may end the process without closing the window: keep the playlist first.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &form,
                     [&form](QSessionManager &) { form.playlistCommands().savePlaylistFile(Form1::registryPath()); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &form, [&form] { form.shutDown(); });
    return app.exec();
}
