/*
 * Turns the program's arguments into a CommandLine with QCommandLineParser. The checks run in a
 * fixed order: a parse error comes first, then help, then version, and only then a Run carrying
 * the positional items. Parse errors set exit code 2 and put the error text above the full help
 * text.
 */
#include "app/commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>

CommandLine CommandLine::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A full-screen jukebox dressed as the dashboard of a time machine.\n"
                       "Files, folders and playlists given are added to the playlist and the first "
                       "of them is played; when Vantrel is already running they go to it."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("files"),
                                 QStringLiteral("Music files, folders, file:// URLs, .m3u, .m3u8 or .pls playlists."),
                                 QStringLiteral("[files...]"));

    CommandLine result;
    // parse() rather than process(), so a bad option is handed back to the caller instead of
    // making the parser print and exit.
    if (!parser.parse(arguments)) {
        result.action = Action::Error;
        result.text = parser.errorText() + QStringLiteral("\n\n") + parser.helpText();
        result.exitCode = 2;
        return result;
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        result.action = Action::Help;
        result.text = parser.helpText();
        return result;
    }
    if (parser.isSet(version)) {
        result.action = Action::Version;
        result.text = QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n';
        return result;
    }
    // Any number of positionals, including none, is a Run; they are kept as typed, without
    // resolving paths or URLs.
    result.items = parser.positionalArguments();
    return result;
}
