// Writes the program icon as the PNG files a desktop's hicolor theme expects:
// <out>/hicolor/<n>x<n>/apps/<name>.png for each size given.
#include "platform/programicon.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Needs the program name, the out folder, the icon name and at least one size, so fewer than
    // four arguments exit with 2.
    if (args.size() < 4) {
        std::fputs("usage: render_icons <out folder> <icon name> <size>...\n", stderr);
        return 2;
    }
    const QIcon icon = programIcon();
    for (qsizetype i = 3; i < args.size(); ++i) {
        // A size that is not a number reads as 0, which the size <= 0 test below rejects.
        const int size = args.at(i).toInt();
        const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(args.at(1)).arg(size);
        QDir().mkpath(folder);
        const QPixmap pixmap = icon.pixmap(size, size);
        // The pixmap can come back smaller than asked, hence the width check. Any failure ends the
        // run with 1, and files for earlier sizes stay written.
        if (size <= 0 || pixmap.width() != size || !pixmap.save(folder + u'/' + args.at(2) + QStringLiteral(".png"))) {
            std::fprintf(stderr, "render_icons: cannot write the %d pixel icon\n", size);
            return 1;
        }
    }
    return 0;
}
