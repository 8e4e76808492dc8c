/*
 * Feeds CommandLine::parse argument lists and checks the action, kept items, text and exit code it
 * returns. Each row lists only what follows the program name, and parse() gets a program name put
 * in front, as argv would give it.
 */
#include "app/commandline.h"

#include <QCoreApplication>
#include <QTest>

class CommandLineTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Sets the version that the --version row expects to find in the text.
    void initTestCase() { QCoreApplication::setApplicationVersion(QStringLiteral("9.8")); }
    void parse_data();
    void parse();
};

void CommandLineTest::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("textContains");
    QTest::addColumn<int>("exitCode");
    using A = CommandLine::Action;

    // An empty textContains matches any text, because every string contains the empty string.
    QTest::newRow("nothing: just run") << QStringList{} << int(A::Run) << QStringList{} << QString() << 0;
    QTest::newRow("files, folders, URLs and lists kept in order")
        << QStringList{"a.mp3", "/music/album", "file:///m/b%20c.ogg", "mix.m3u"} << int(A::Run)
        << QStringList{"a.mp3", "/music/album", "file:///m/b%20c.ogg", "mix.m3u"} << QString() << 0;
    QTest::newRow("--help") << QStringList{"--help"} << int(A::Help) << QStringList{} << QStringLiteral("[files...]") << 0;
    // A help option wins over files anywhere in the list, and the files are then not kept.
    QTest::newRow("-h beside files") << QStringList{"x.mp3", "-h"} << int(A::Help) << QStringList{}
                                     << QStringLiteral("playlists") << 0;
    QTest::newRow("--version") << QStringList{"--version"} << int(A::Version) << QStringList{}
                               << QStringLiteral(" 9.8") << 0;
    // An unknown option gives the Error action and exit code 2, and the text names it without its
    // dashes.
    QTest::newRow("unknown option") << QStringList{"--shuffle"} << int(A::Error) << QStringList{}
                                    << QStringLiteral("Unknown option 'shuffle'") << 2;
    // After "--", an argument that begins with a dash is kept as an item.
    QTest::newRow("-- lets a name begin with a dash") << QStringList{"--", "-live-.mp3"} << int(A::Run)
                                                      << QStringList{"-live-.mp3"} << QString() << 0;
}

void CommandLineTest::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QStringList, items);
    QFETCH(QString, textContains);
    QFETCH(int, exitCode);

    const CommandLine result = CommandLine::parse(QStringList{QStringLiteral("vantrel")} + arguments);
    QCOMPARE(int(result.action), action);
    QCOMPARE(result.items, items);
    QVERIFY2(result.text.contains(textContains), qPrintable(result.text));
    QCOMPARE(result.exitCode, exitCode);
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "commandlinetest.moc"
