/*
 * Starts the built program as a child process with a temporary home folder, a fake audio sink and
 * the offscreen platform, and then feeds it files that block or make no sense. One case puts a
 * FIFO first in the playlist and reads the metadata over a private D-Bus. One makes the cover
 * picture a link to a FIFO. One passes a megabyte of random bytes as a playlist on the command
 * line. In every case the program must still be running, and it must exit with code 0 within ten
 * seconds of SIGTERM.
 */
#include "support/privatebus.h"
#include "testmedia.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <csignal>
#include <sys/stat.h>

namespace {

// This is the bus name the test waits for the program to register on the private bus.
const QString kService = QStringLiteral("org.mpris.MediaPlayer2.vantrel");

// The built program as a user starts it: its own state folder, audio to a fake sink.
QProcessEnvironment programEnvironment(const QString &home, const QString &bus)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VANTREL_HOME"), home);
    env.insert(QStringLiteral("VANTREL_AUDIO_SINK"), QStringLiteral("fakesink sync=true"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Without a private bus, the address points at a socket that does not exist, so the program
    // cannot reach the session bus of whoever runs the test.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.isEmpty() ? QStringLiteral("unix:path=/nonexistent/bus") : bus);
    return env;
}

// The path of the built program comes from the environment, and initTestCase stops every case if
// no file is there.
QString program() { return qEnvironmentVariable("VANTREL_PROGRAM"); }

bool writeRegistry(const QString &home, const QStringList &entries)
{
    QFile f(QDir(home).filePath(QStringLiteral("Registry.dat")));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Each entry is quoted, ends with CR LF and uses the local file-name encoding. A later check
    // relies on this same form.
    for (const QString &e : entries)
        f.write("\"" + QFile::encodeName(e) + "\"\r\n");
    return true;
}

// SIGTERM, then at most `ms` for a clean exit.
bool endsOnSigterm(QProcess &p, int ms)
{
    ::kill(pid_t(p.processId()), SIGTERM);
    // A timeout, a crash or a nonzero exit code makes this false.
    return p.waitForFinished(ms) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

// The real program, facing files that block whoever opens them for reading: it must start,
// answer and end on SIGTERM all the same.
class BlockingFilesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY2(QFile::exists(program()), qPrintable(program())); }
    void fifoAsFirstEntryWithTheMediaControlsUp();
    void fifoLinkAsCoverPictureLetsTheProgramExit();
    void binaryListOnTheCommandLineIsRefusedAndSigtermHonoured();
};

void BlockingFilesTest::fifoAsFirstEntryWithTheMediaControlsUp()
{
    PrivateBus bus;
    const QString address = bus.start();
    QVERIFY2(!address.isEmpty(), "dbus-daemon (package dbus) must be installed to test the media controls");
    QTemporaryDir home;
    QTemporaryDir music;
    const QString fifo = music.filePath(QStringLiteral("pipe.mp3"));
    // Opening the FIFO for reading blocks until a writer opens it, and this test never opens one.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString tone = music.filePath(QStringLiteral("tone.wav"));
    QVERIFY(TestMedia::writeWav(tone, 2));
    QVERIFY(writeRegistry(home.path(), {fifo, tone}));

    QProcess p;
    p.setProcessEnvironment(programEnvironment(home.path(), address));
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program());
    QVERIFY(p.waitForStarted());

    QDBusConnection client = QDBusConnection::connectToBus(address, QStringLiteral("blockingfiles"));
    QVERIFY(client.isConnected());
    // Registering can take up to 30 seconds on a slow machine, and the loop polls until then.
    QTRY_VERIFY_WITH_TIMEOUT(client.interface()->isServiceRegistered(kService).value(), 30000);
    // The name is taken before the metadata is first read: the answer shows the UI thread is free.
    QDBusMessage get = QDBusMessage::createMethodCall(kService, QStringLiteral("/org/mpris/MediaPlayer2"),
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << QStringLiteral("org.mpris.MediaPlayer2.Player") << QStringLiteral("Metadata");
    // If the program's UI thread were stuck on the FIFO, the call would run out its 5 seconds and
    // return an error reply instead of a ReplyMessage.
    const QDBusMessage reply = client.call(get, QDBus::Block, 5000);
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    // The property arrives as a D-Bus variant that wraps a dictionary, and qdbus_cast unpacks it.
    const QVariantMap metadata = qdbus_cast<QVariantMap>(reply.arguments().value(0).value<QDBusVariant>().variant());
    QCOMPARE(metadata.value(QStringLiteral("xesam:url")).toString(), QUrl::fromLocalFile(fifo).toString());
    // The expected title is the file name without its suffix.
    QCOMPARE(metadata.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("pipe"));

    QVERIFY(endsOnSigterm(p, 10000));
    // The named connection is dropped so the bus can stop cleanly when `bus` goes out of scope.
    QDBusConnection::disconnectFromBus(QStringLiteral("blockingfiles"));
    // The playlist survived, FIFO entry and all.
    QFile registry(home.filePath(QStringLiteral("Registry.dat")));
    QVERIFY(registry.open(QIODevice::ReadOnly));
    // The FIFO entry must still come first, written exactly as writeRegistry wrote it.
    QVERIFY(registry.readAll().startsWith("\"" + QFile::encodeName(fifo) + "\"\r\n"));
}

void BlockingFilesTest::fifoLinkAsCoverPictureLetsTheProgramExit()
{
    QTemporaryDir home;
    QTemporaryDir music;
    const QString fifo = music.filePath(QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The picture name only links to the FIFO, so whoever opens the picture for reading blocks.
    QVERIFY(QFile::link(fifo, music.filePath(QStringLiteral("cover.jpg"))));
    const QString tone = music.filePath(QStringLiteral("tone.wav"));
    QVERIFY(TestMedia::writeWav(tone, 30));
    QVERIFY(writeRegistry(home.path(), {tone}));

    QProcess p;
    p.setProcessEnvironment(programEnvironment(home.path(), QString()));
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program());
    QVERIFY(p.waitForStarted());
    // The socket in the home folder shows that start-up has gone far enough. After a clean exit it
    // must be gone.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(home.filePath(QStringLiteral("vantrel.socket"))), 30000);
    // The slideshow shows its first picture on its ten-second tick.
    QTest::qWait(11500);
    QCOMPARE(p.state(), QProcess::Running);
    QVERIFY(endsOnSigterm(p, 10000));
    // Nothing holds the lock: the next start is a first start again.
    QVERIFY(!QFile::exists(home.filePath(QStringLiteral("vantrel.socket"))));
}

void BlockingFilesTest::binaryListOnTheCommandLineIsRefusedAndSigtermHonoured()
{
    QTemporaryDir home;
    QTemporaryDir music;
    const QString junk = music.filePath(QStringLiteral("junk.m3u"));
    QFile f(junk);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // A linear congruential step with a fixed seed gives the same 1 MiB of bytes on every run.
    // Only the top byte of each state is written.
    quint32 x = 7;
    for (int i = 0; i < (1 << 20); ++i) {
        x = x * 1103515245u + 12345u;
        f.putChar(char(x >> 24));
    }
    f.close();

    QProcess p;
    p.setProcessEnvironment(programEnvironment(home.path(), QString()));
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The file is given as the program's argument, as if the user had opened it with the program.
    p.start(program(), {junk});
    QVERIFY(p.waitForStarted());
    // Start-up takes well under this; then the refusal's message box is open.
    QTest::qWait(4000);
    QCOMPARE(p.state(), QProcess::Running);
    QVERIFY(endsOnSigterm(p, 10000));
    QFile registry(home.filePath(QStringLiteral("Registry.dat")));
    QVERIFY(registry.open(QIODevice::ReadOnly));
    // The registry must exist but be empty, which shows the refusal added no entries.
    QCOMPARE(registry.size(), 0); // nothing of the binary file was taken
}

// The test process needs no GUI of its own; only the child program draws, and it draws offscreen.
QTEST_GUILESS_MAIN(BlockingFilesTest)
#include "blockingfilestest.moc"
