// morphdisplay-render WIDTHxHEIGHT OUT.png [NAME=VALUE ...] [--then NAME=VALUE ...]
//
// Renders one seven-segment display to a PNG, pixel for pixel at its logical size. The
// pairs before --then are the instance's stored settings, loaded as a host loads them;
// the pairs after it are property writes made one after another.

#include "controls/morphdisplay/morphdisplay.h"

#include <QApplication>
#include <QRegularExpression>

#include <cstdio>

namespace {

int fail(const QString &message, int code = 1)
{
    std::fprintf(stderr, "morphdisplay-render: %s\n", qPrintable(message));
    return code;
}

bool splitPair(const QString &arg, QPair<QString, QString> &pair)
{
    const qsizetype eq = arg.indexOf(u'=');
    if (eq <= 0)
        return false;
    pair = {arg.left(eq), arg.mid(eq + 1)};
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // The tool never shows a window, so it needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    const QString usage = QStringLiteral(
        "usage: morphdisplay-render WIDTHxHEIGHT OUT.png [NAME=VALUE ...] [--then NAME=VALUE ...]");
    if (args.size() < 2)
        return fail(usage, 2);

    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$")).match(args[0]);
    if (!size.hasMatch() || size.captured(1).toInt() < 1 || size.captured(2).toInt() < 1)
        return fail(QStringLiteral("cannot read size \"%1\" (expected WIDTHxHEIGHT, e.g. 95x57)")
                        .arg(args[0]),
                    2);
    const QString out = args[1];

    MorphDisplay::StoredSettings stored;
    MorphDisplay::StoredSettings writes;
    bool then = false;
    for (const QString &arg : args.mid(2)) {
        if (arg == QLatin1String("--then")) {
            if (then)
                return fail(QStringLiteral("--then given twice"), 2);
            then = true;
            continue;
        }
        QPair<QString, QString> pair;
        if (!splitPair(arg, pair))
            return fail(QStringLiteral("cannot read \"%1\" (expected NAME=VALUE)").arg(arg), 2);
        (then ? writes : stored).append(pair);
    }

    MorphDisplay display;
    QString error;
    if (!display.loadSettings(stored, &error))
        return fail(error);
    display.setLogicalSize(QSize(size.captured(1).toInt(), size.captured(2).toInt()));
    for (const auto &[name, text] : writes)
        if (!display.writeProperty(name, text, &error))
            return fail(error);

    if (!display.surface().save(out, "PNG"))
        return fail(QStringLiteral("cannot write \"%1\"").arg(out));
    return 0;
}
