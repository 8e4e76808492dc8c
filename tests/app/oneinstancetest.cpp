/*
 * Starts the built program as separate processes to check how it behaves as a single instance.
 * programEnvironment gives every run a private state folder, a fake audio sink and an unreachable
 * session bus, so the only link between two runs is the socket file in that folder. Each test
 * waits for that socket to appear, which shows a run has taken ownership of the folder. Each run
 * is ended with SIGTERM so the program saves its playlist (Registry.dat) before it exits. The
 * tests also check that --help and --version work without a display, and that a stale lock file is
 * taken over.
 */
#include "testmedia.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// The built program, started as a user would: its own state folder, audio to a fake sink
// and no session bus, so it runs on the local socket alone.
QProcessEnvironment programEnvironment(const QString &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VANTREL_HOME"), home);
    env.insert(QStringLiteral("VANTREL_AUDIO_SINK"), QStringLiteral("fakesink sync=true"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The path names no real bus, so any attempt to reach a session bus fails and the program uses
    // the local socket instead.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/bus"));
    return env;
}

// VANTREL_PROGRAM must hold the path to the built binary; initTestCase stops the whole run early
// if that file is missing, and prints the path.
QString program() { return qEnvironmentVariable("VANTREL_PROGRAM"); }

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // Returns an empty array when the file cannot be opened, so a comparison against the expected
    // contents fails instead of crashing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool stopGracefully(QProcess &p)
{
    ::kill(pid_t(p.processId()), SIGTERM);
    // Waits up to 20 s for the program to exit. The result is true only if it exited by itself
    // rather than crashing; the exit code is not checked.
    return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit;
}

} // namespace

class OneInstanceTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY2(QFile::exists(program()), qPrintable(program())); }
    void helpAndVersionNeedNoDisplay();
    void secondStartHandsItsFilesOver();
    void staleLockIsTakenOver_data();
    void staleLockIsTakenOver();
};

void OneInstanceTest::helpAndVersionNeedNoDisplay()
{
    QTemporaryDir home;
    QProcessEnvironment env = programEnvironment(home.path());
    // With no display variables and no platform plugin set, any attempt to create a window would
    // fail, so a zero exit shows these options never need one.
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    for (const char *option : {"--help", "--version"}) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program(), {QString::fromLatin1(option)});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        // Only --version must name the program on standard output; --help only has to exit with 0.
        QVERIFY2(p.readAllStandardOutput().contains("Vantrel") || QByteArray(option) == "--help",
                 option);
    }
    QProcess bad;
    bad.setProcessEnvironment(env);
    bad.start(program(), {QStringLiteral("--no-such-option")});
    QVERIFY(bad.waitForFinished(30000));
    // An unknown option must give exit code 2 and name the bad option on standard error.
    QCOMPARE(bad.exitCode(), 2);
    QVERIFY(bad.readAllStandardError().contains("no-such-option"));
    // Answering those made no state.
    QVERIFY(!QFile::exists(home.filePath(QStringLiteral("Registry.dat"))));
}

void OneInstanceTest::secondStartHandsItsFilesOver()
{
    QTemporaryDir home;
    QTemporaryDir music;
    const QString song = music.filePath(QStringLiteral("song.wav"));
    const QString other = music.filePath(QStringLiteral("other.wav"));
    QVERIFY(TestMedia::writeWav(song, 2));
    QVERIFY(TestMedia::writeWav(other, 2));

    QProcess first;
    first.setProcessEnvironment(programEnvironment(home.path()));
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.start(program(), {other});
    QVERIFY(first.waitForStarted());
    // The socket file shows the first run is listening; without this wait, the second run could
    // start before it and become the instance itself.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(home.filePath(QStringLiteral("vantrel.socket"))), 30000);

    QProcess second;
    second.setProcessEnvironment(programEnvironment(home.path()));
    second.setWorkingDirectory(music.path()); // a relative name resolves where it was typed
    second.start(program(), {QStringLiteral("song.wav")});
    QVERIFY(second.waitForFinished(30000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    // The second run exited with 0 while the first still runs, so it passed its file on instead of
    // opening a window of its own.
    QCOMPARE(first.state(), QProcess::Running);

    // The running copy took the file; only it writes the playlist, at its exit.
    QVERIFY(stopGracefully(first));
    // Each path is quoted and ends with CRLF, in the order the files arrived. For example, with
    // music at /tmp/m the file reads "/tmp/m/other.wav" CRLF "/tmp/m/song.wav" CRLF.
    QCOMPARE(readFile(home.filePath(QStringLiteral("Registry.dat"))),
             "\"" + other.toUtf8() + "\"\r\n\"" + song.toUtf8() + "\"\r\n");
}

void OneInstanceTest::staleLockIsTakenOver_data()
{
    QTest::addColumn<QByteArray>("lockText");
    // A process that no longer exists, left by a crash.
    QTest::newRow("dead pid") << "999999\nvantrel\n" + QSysInfo::machineHostName().toUtf8() + "\n";
    QTest::newRow("empty") << QByteArray();
    // pid 1 is alive on any Linux host, so this row tests a lock whose pid is live here but whose
    // host line is different.
    QTest::newRow("other host") << QByteArray("1\nvantrel\nelsewhere.example\n");
}

void OneInstanceTest::staleLockIsTakenOver()
{
    QFETCH(QByteArray, lockText);
    QTemporaryDir home;
    QFile lock(home.filePath(QStringLiteral("vantrel.lock")));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write(lockText);
    QVERIFY(lock.flush());
    // Made long before this start, as any lock left behind was.
    QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    lock.close();

    QProcess p;
    p.setProcessEnvironment(programEnvironment(home.path()));
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program());
    // The socket appears only if the program got past the old lock.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(home.filePath(QStringLiteral("vantrel.socket"))), 30000);
    // If the program had treated the lock as a live instance it would have exited; it must still
    // be running.
    QCOMPARE(p.state(), QProcess::Running);
    QVERIFY(stopGracefully(p));
}

QTEST_GUILESS_MAIN(OneInstanceTest)
#include "oneinstancetest.moc"
