/*
 * Runs a private PulseAudio server, then starts a deck playing a generated tone and a capture on
 * the null sink's monitor. It kills and restarts the server to check that both recover.
 * RestartableServer owns the server process and queries it with pactl. Bytes counts captured bytes
 * and failures through atomics that the test's waits read. The environment is pointed at the
 * private socket before the players are built and restored at the end.
 */
#include "platform/gstcapturedevice.h"
#include "platform/gstdeckplayer.h"
#include "platform/pulsestreamvolume.h"
#include "support/testmedia.h"
#include "support/testplatform.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>

namespace {

// A PulseAudio server of the test's own, with one null sink, that the test can stop and
// start again on the same socket, as a desktop's sound server restarts.
class RestartableServer
{
public:
    explicit RestartableServer(const QString &dir) : dir_(dir) {}
    ~RestartableServer() { stop(); }

    bool start()
    {
        // Runtime and state paths point at the test folder so the server's socket and files land
        // there; PULSE_SERVER is removed so the spawned server is not sent elsewhere.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"XDG_RUNTIME_DIR", "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH"})
            env.insert(QString::fromLatin1(name), dir_);
        env.remove(QStringLiteral("PULSE_SERVER"));
        server_.setProcessEnvironment(env);
        // -n skips the default configuration, so only the listed modules load: the native protocol
        // on a fixed socket with anonymous auth, a 44.1 kHz stereo null sink, and
        // module-always-sink. The exit flags keep the server alive while it is idle.
        server_.start(QStringLiteral("pulseaudio"),
                      {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                       QStringLiteral("--disallow-exit"), QStringLiteral("-L"),
                       QStringLiteral("module-native-protocol-unix socket=%1/native auth-anonymous=1").arg(dir_),
                       QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=restart_null rate=44100 channels=2"),
                       QStringLiteral("-L"), QStringLiteral("module-always-sink")});
        if (!server_.waitForStarted(5000))
            return false;
        QProcess info;
        info.setProcessEnvironment(env);
        // Polls `pactl info` up to 50 times, 100 ms apart, until the server answers on its socket;
        // start returns true only once it has answered.
        for (int i = 0; i < 50; ++i) {
            info.start(QStringLiteral("pactl"), {QStringLiteral("-s"), socket(), QStringLiteral("info")});
            if (info.waitForFinished(2000) && info.exitCode() == 0)
                return true;
            QTest::qWait(100);
        }
        return false;
    }
    void stop()
    {
        // Kills the process instead of shutting it down cleanly, so clients see the server vanish.
        // A later call returns at once, as when the destructor follows an explicit stop.
        if (server_.state() == QProcess::NotRunning)
            return;
        server_.kill();
        server_.waitForFinished(5000);
    }
    QString socket() const { return QStringLiteral("unix:%1/native").arg(dir_); }
    // The channels' volumes of the one playing stream, as "left right"; empty without one.
    QString streamVolume() const
    {
        QProcess list;
        list.start(QStringLiteral("pactl"), {QStringLiteral("-s"), socket(), QStringLiteral("list"), QStringLiteral("sink-inputs")});
        list.waitForFinished(5000);
        // Captures the raw numbers before the slash for front-left and front-right in the first
        // sink input that pactl prints.
        static const QRegularExpression volume(QStringLiteral(R"(front-left:\s*(\d+)\s*/.*front-right:\s*(\d+)\s*/)"));
        const QRegularExpressionMatch m = volume.match(QString::fromUtf8(list.readAllStandardOutput()));
        return m.hasMatch() ? m.captured(1) + QLatin1Char(' ') + m.captured(2) : QString();
    }

private:
    QString dir_;
    QProcess server_;
};

struct Bytes : CaptureDevice::Listener
{
    std::atomic<qint64> bytes{0};
    std::atomic<int> failures{0};
    // Atomic because the test's waits read these while the capture device calls them.
    void captured(const char *, qsizetype size) override { bytes += size; }
    void failed(const QString &) override { ++failures; }
};

} // namespace

// After the sound server restarts, a deck that was playing goes on from where it was and
// the capture input hears again, as the jukebox's player does.
class SoundServerRestartTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void decksAndCaptureComeBack()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty())
            QSKIP("no pulseaudio to restart");
        QTemporaryDir dir;
        RestartableServer server(dir.path());
        QVERIFY(server.start());
        // The old PULSE_SERVER is saved for restoring at the end; the deck and capture created
        // afterwards connect to the private server.
        const QByteArray before = qgetenv("PULSE_SERVER");
        qputenv("PULSE_SERVER", server.socket().toUtf8());
        qunsetenv("VANTREL_AUDIO_SINK");
        // Captures from the null sink's monitor, which hears what is played into that sink.
        qputenv("VANTREL_CAPTURE_DEVICE", "restart_null.monitor");

        const QString tone = dir.filePath(QStringLiteral("tone.wav"));
        QVERIFY(TestMedia::writeWav(tone, 30));
        GstDeckPlayer deck("deck1");
        deck.setVolume(50);
        QVERIFY(deck.load(tone));
        deck.play();
        // Past one second of play and 44100 captured bytes, both are known to be running before
        // the restart.
        QVERIFY(waitFor([&] { return deck.position().value_or(0) > 1.0; }));
        GstCaptureDevice capture;
        Bytes heard;
        QString error;
        QVERIFY2(capture.open(-1, {44100, 2, 20000}, &heard, &error), qPrintable(error));
        QVERIFY(waitFor([&] { return heard.bytes > 44100; }));

        server.stop();
        // During 1.5 s without a server, the deck must keep its stream and its position must stay
        // past 0.9 s rather than reset.
        QTest::qWait(1500);
        QVERIFY(deck.hasStream()); // waiting for its output, not ended
        const double lostAt = deck.position().value_or(-1);
        QVERIFY2(lostAt > 0.9, qPrintable(QString::number(lostAt)));
        QVERIFY(capture.isOpen());
        QVERIFY(server.start());

        // Play must get one second beyond where it was lost, within ten seconds.
        QVERIFY2(waitFor([&] { return deck.position().value_or(0) > lostAt + 1.0; }, 10000),
                 qPrintable(QString::number(deck.position().value_or(-1))));
        QVERIFY(deck.position().value_or(99) < lostAt + 5.0); // from where it was, not over
        // At its level again: the deck's volume lives on the server, which forgot it.
        const QString half = QString::number(PulseStreamVolume::serverVolume(0.5));
        // serverVolume(0.5) gives the raw server value for the deck's 50 percent. The trailing
        // space stops a longer number with the same start from matching.
        QVERIFY2(waitFor([&] { return server.streamVolume().startsWith(half + QLatin1Char(' ')); }, 5000),
                 qPrintable(server.streamVolume()));
        // Capture must gather another 44100 bytes after the restart without reporting any failure.
        const qint64 atRestart = heard.bytes;
        QVERIFY(waitFor([&] { return heard.bytes > atRestart + 44100; }, 10000));
        QCOMPARE(heard.failures.load(), 0);

        capture.close();
        deck.free();
        // Restores PULSE_SERVER as it was, unsetting it if it had been empty.
        if (before.isEmpty())
            qunsetenv("PULSE_SERVER");
        else
            qputenv("PULSE_SERVER", before);
    }
};

QTEST_MAIN(SoundServerRestartTest)
#include "soundserverrestarte2etest.moc"
