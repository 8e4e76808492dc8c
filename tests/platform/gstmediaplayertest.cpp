/*
 * Unit tests for GstMediaPlayer that send its output through the VANTREL_AUDIO_SINK variable,
 * which is read when a player is made. The output goes either to fakesink or to a capture sink
 * that writes the raw audio to a file. The tests then check the play state, position, duration,
 * failure flag, volume, balance and the captured samples. initTestCase writes the shared media
 * into dir_ once, and each test builds its own player with makePlayer so that its sink setting
 * takes effect. The cases cover every format, broken files and files that are not regular, byte
 * names, pause and seek, polling, unloading, prepared and next files, and heap growth over many
 * loads. QElapsedTimer tells real-time playback apart from an early end, and followToEnd checks
 * that the position never runs backwards.
 */
#include "platform/filenames.h"
#include "platform/gstmediaplayer.h"
#include "support/testmedia.h"
#include "support/uiwatchdog.h"

#include <QElapsedTimer>
#include <atomic>
#include <glib.h>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <cstddef>
// Declared by hand because the AddressSanitizer runtime provides it when the build uses that
// sanitizer.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
// Freed blocks go back at once, so the heap figure below is the live heap.
extern "C" const char *__asan_default_options() { return "quarantine_size_mb=0"; }
#else
#include <malloc.h>
#endif

using namespace TestMedia;

namespace {

// Lengths of the files made for the tests, in seconds.
constexpr double kShort = 1.5;
constexpr double kLong = 2.0;

// Bytes the program has allocated and not freed.
qint64 liveHeapBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    // Without the sanitizer, glibc's uordblks (bytes currently in use in malloc's arena) serves as
    // the live heap figure.
    return qint64(mallinfo2().uordblks);
#endif
}

} // namespace

class GstMediaPlayerTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir_;

    QString path(const QString &name) const { return dir_.filePath(name); }

    // The sink is read when a player is made.
    static std::unique_ptr<GstMediaPlayer> makePlayer(const QString &sink)
    {
        // The value is a sink description such as "fakesink sync=true" or what captureSink()
        // returns. The variable is set for the whole process, so it stays set until the next
        // makePlayer call.
        qputenv("VANTREL_AUDIO_SINK", sink.toUtf8());
        return std::make_unique<GstMediaPlayer>();
    }

    // Waits until the player stops, checking on the way that the position never runs
    // backwards; returns the highest position seen.
    static double followToEnd(MediaPlayer &player, int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        double highest = 0;
        // The loop also ends on timeout, with the state possibly still Playing; callers check the
        // state themselves afterwards.
        while (player.playState() != MediaPlayer::PlayState::Stopped && clock.elapsed() < timeoutMs) {
            const double position = player.currentPosition();
            // Allows 50 ms of jitter between position queries. With highest at 1.20 s, a reading
            // of 1.16 passes and 1.14 fails. Returning -1 makes every caller's "> x" check fail.
            if (position < highest - 0.05) {
                qWarning("position ran back from %f to %f", highest, position);
                return -1;
            }
            highest = qMax(highest, position);
            // qWait rather than a sleep, because the player takes in its end only while events are
            // processed or poll() is called.
            QTest::qWait(40);
        }
        return highest;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // Each file is written once and reused by every test; mono.wav is the same tone in one
        // channel, for the balance rows.
        QVERIFY(writeWav(path("short.wav"), kShort));
        QVERIFY(writeWav(path("long.wav"), kLong));
        QVERIFY(writeWav(path("mono.wav"), kShort, 440, 1));
        for (Format format : {Format::Mp3, Format::Wma, Format::Avi, Format::Wmv, Format::Mpeg})
            QVERIFY2(encode(path("tone." + suffix(format)), format, kShort), qPrintable(suffix(format)));
        QVERIFY(writeMidi(path("tune.mid"), kShort));
        QVERIFY(writeMidi(path("tune.midi"), kShort));
    }

    void startsEmptyAtVolume50()
    {
        auto player = makePlayer("fakesink");
        QCOMPARE(player->url(), QString());
        QCOMPARE(player->volume(), 50);
        // Before any load the state is neither Stopped nor Playing, and play() with nothing loaded
        // leaves it Undefined.
        QVERIFY(player->playState() != MediaPlayer::PlayState::Stopped);
        QVERIFY(player->playState() != MediaPlayer::PlayState::Playing);
        QCOMPARE(player->duration(), 0.0);
        QCOMPARE(player->currentPosition(), 0.0);
        QVERIFY(player->enabled());
        player->play();
        QCOMPARE(player->playState(), MediaPlayer::PlayState::Undefined);
    }

    void playsEachFormatToItsEnd_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("minimumPeak"); // of 32768 at volume 100
        QTest::newRow("wav") << "short.wav" << 15000;
        QTest::newRow("mp3") << "tone.mp3" << 12000;
        QTest::newRow("wma") << "tone.wma" << 12000;
        QTest::newRow("avi") << "tone.avi" << 12000;
        QTest::newRow("wmv") << "tone.wmv" << 12000;
        QTest::newRow("mpg") << "tone.mpg" << 12000;
        // A soft piano through the General MIDI soundfont.
        QTest::newRow("mid") << "tune.mid" << 300;
        QTest::newRow("midi") << "tune.midi" << 300;
    }

    void playsEachFormatToItsEnd()
    {
        QFETCH(QString, file);
        QFETCH(int, minimumPeak);
        const QString raw = path(file + ".raw");
        // RealTime pacing makes the elapsed time meaningful: a file that fails early would end
        // well before 1.2 s.
        auto player = makePlayer(captureSink(raw, Pace::RealTime));
        player->setVolume(100);

        QElapsedTimer clock;
        clock.start();
        player->setUrl(path(file));
        // setUrl() reports Playing at once; the duration arrives only later, hence the QTRY on the
        // next line.
        QCOMPARE(player->playState(), MediaPlayer::PlayState::Playing);
        QTRY_VERIFY(player->duration() > 0);
        QVERIFY2(qAbs(player->duration() - kShort) < 0.15, qPrintable(QString::number(player->duration())));
        QTRY_VERIFY(player->currentPosition() > 0.2);
        QCOMPARE(player->playState(), MediaPlayer::PlayState::Playing);

        // The 10 s timeout leaves room for slow decoders, while the clock check below still
        // catches an early end.
        const double highest = followToEnd(*player, 10000);
        QCOMPARE(player->playState(), MediaPlayer::PlayState::Stopped);
        QVERIFY2(highest > kShort - 0.4, qPrintable(QString::number(highest)));
        // Played in real time rather than failing early.
        QVERIFY2(clock.elapsed() > (kShort - 0.3) * 1000, qPrintable(QString::number(clock.elapsed())));
        // At the end the position goes back to 0 while the duration stays known.
        QCOMPARE(player->currentPosition(), 0.0);
        QVERIFY(player->duration() > 0); // still known after the end

        const Capture capture = readCapture(raw);
        // The capture must hold the whole 1.5 s, to within 0.2 s, so the end was not reported
        // while samples were still missing.
        QVERIFY2(qAbs(capture.seconds() - kShort) < 0.2, qPrintable(QString::number(capture.seconds())));
        QVERIFY2(capture.peakLeft >= minimumPeak && capture.peakRight >= minimumPeak,
                 qPrintable(QStringLiteral("%1 %2").arg(capture.peakLeft).arg(capture.peakRight)));
    }

    void brokenFileLeavesItSilentAndStopped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // null: no file at all
        // Noise from a fixed seed, so the same bytes are fed on every run.
        QByteArray noise(8192, Qt::Uninitialized);
        quint32 seed = 12345;
        for (char &byte : noise)
            byte = char((seed = seed * 1103515245 + 12345) >> 16);
        QFile wav(path("short.wav"));
        QVERIFY(wav.open(QIODevice::ReadOnly));
        // The first 30 bytes of a valid WAV give a header that stops partway.
        const QByteArray cutWav = wav.read(30);

        QTest::newRow("missing") << "missing.mp3" << QByteArray();
        QTest::newRow("empty") << "empty.mp3" << QByteArray("");
        QTest::newRow("text named mp3") << "text.mp3" << QByteArray("this is not a sound at all\n");
        QTest::newRow("header cut short") << "cut.wav" << cutWav;
        QTest::newRow("noise named wma") << "noise.wma" << noise;
    }

    void brokenFileLeavesItSilentAndStopped()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        const QString file = path(name);
        // A null content writes no file at all, which gives the "missing" row.
        if (!content.isNull()) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(content);
        }
        // Any warning fails the test: a broken file has to fail without logging anything.
        QTest::failOnWarning(QRegularExpression(".*"));
        const QString raw = path(name + ".raw");
        // AsFastAsPossible, since nothing here is timed and only the absence of samples matters.
        auto player = makePlayer(captureSink(raw, Pace::AsFastAsPossible));

        player->setUrl(file);
        QTRY_COMPARE_WITH_TIMEOUT(player->playState(), MediaPlayer::PlayState::Stopped, 5000);
        QCOMPARE(player->url(), file);
        QCOMPARE(player->currentPosition(), 0.0);
        QCOMPARE(player->duration(), 0.0);

        // Trying again fails the same quiet way.
        player->play();
        QTRY_COMPARE_WITH_TIMEOUT(player->playState(), MediaPlayer::PlayState::Stopped, 5000);
        player->pause();
        QTRY_COMPARE_WITH_TIMEOUT(player->playState(), MediaPlayer::PlayState::Stopped, 5000);
        player->setCurrentPosition(1.0);
        QTRY_COMPARE_WITH_TIMEOUT(player->playState(), MediaPlayer::PlayState::Stopped, 5000);
        // A peak of 0 means not one nonzero sample reached the sink across all the commands above.
        QCOMPARE(readCapture(raw).peak(), 0);
    }

    // A FIFO would hold open() until a writer comes and a device node may never end: both
    // fail like a missing file, and no call waits for them.
    void notARegularFileFailsWithoutWaiting_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("FIFO") << "pipe.mp3";
        QTest::newRow("link to /dev/zero") << "zero.wav";
    }

    void notARegularFileFailsWithoutWaiting()
    {
        QFETCH(QString, name);
        const QString file = path(name);
        // Clears the name first, since mkfifo() and QFile::link() both fail if the path already
        // exists.
        QFile::remove(file);
        // Rows are chosen by the first letter of their name: "pipe.mp3" becomes a FIFO and the
        // other row becomes a symlink to /dev/zero.
        if (name.startsWith(u'p'))
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        else
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
        // Held for the rest of the test and labelled with the case it guards, while every player
        // call below must return without waiting on the FIFO or device.
        UiWatchdog watchdog(20, "a player given a FIFO or a device");
        auto player = makePlayer("fakesink sync=false");
        player->setUrl(file);
        QTRY_COMPARE_WITH_TIMEOUT(player->playState(), MediaPlayer::PlayState::Stopped, 5000);
        QVERIFY(player->failed());
        player->play();
        QTRY_COMPARE_WITH_TIMEOUT(player->playState(), MediaPlayer::PlayState::Stopped, 5000);
        // A real file afterwards still plays.
        player->setUrl(path("short.wav"));
        // Loading a new file clears failed() at once, before anything of the new file is known.
        QVERIFY(!player->failed());
        QTRY_VERIFY_WITH_TIMEOUT(player->duration() > 0, 5000);
    }

    // Old disks hold names in Latin-1; such a name is kept byte for byte and plays.
    // A next file that cannot be played ends the one before as at its end, never as a
    // failure of it, and never holds it; loaded, it fails on its own.
    void unplayableNextFileEndsTheOneBeforeAsItsEnd_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("garbage") << "garbage";
        QTest::newRow("missing") << "missing";
        QTest::newRow("fifo") << "fifo";
    }

    void unplayableNextFileEndsTheOneBeforeAsItsEnd()
    {
        QFETCH(QString, kind);
        const QString next = path("next-" + kind + ".mp3");
        // The "missing" kind writes nothing, so after this removal no file exists under that name.
        QFile::remove(next);
        if (kind == QLatin1String("garbage")) {
            QFile out(next);
            QVERIFY(out.open(QIODevice::WriteOnly));
            QByteArray garbage(6000, Qt::Uninitialized);
            quint32 seed = 7;
            for (char &byte : garbage)
                byte = char((seed = seed * 1103515245 + 12345) >> 16);
            out.write(garbage);
        } else if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(next).constData(), 0600), 0);
        }
        // sync=true lets short.wav take its real 1.5 s, so the next file is handed ahead well
        // before the end.
        auto player = makePlayer("fakesink sync=true");
        player->setUrl(path("short.wav"));
        player->setNext(next);
        // The end of short.wav must come as an ordinary Stopped, with failed() false and the url
        // unchanged, whatever the next file is.
        QTRY_COMPARE_WITH_TIMEOUT(player->playState(), MediaPlayer::PlayState::Stopped, 5000);
        QVERIFY(!player->failed());
        QCOMPARE(player->url(), path("short.wav"));

        player->setUrl(next);
        // Loaded directly, the same file does fail, and the player stays Stopped.
        QTRY_VERIFY_WITH_TIMEOUT(player->failed(), 5000);
        QCOMPARE(player->playState(), MediaPlayer::PlayState::Stopped);
        player->setUrl(path("short.wav"));
        QTRY_VERIFY_WITH_TIMEOUT(player->currentPosition() > 0.3, 5000);
        QVERIFY(!player->failed());
    }

    void nameThatIsNotUtf8Plays()
    {
        // The name holds bytes that are not valid UTF-8, and \xff can never appear in UTF-8.
        const QByteArray bytes = QFile::encodeName(dir_.path()) + "/caf\xe9 \xff.wav";
        QVERIFY(QFile::copy(path("short.wav"), QStringLiteral("%1/plain.wav").arg(dir_.path())));
        // The file is copied under a plain name and renamed with POSIX rename(), which takes the
        // raw bytes directly.
        QCOMPARE(::rename(QFile::encodeName(path("plain.wav")).constData(), bytes.constData()), 0);
        const QString name = FileNames::decode(bytes);
        // The round trip must give back the same bytes, or the player would open a different path
        // than the one on disk.
        QCOMPARE(FileNames::encode(name), bytes);
        auto player = makePlayer("fakesink sync=false");
        player->setUrl(name);
        QCOMPARE(player->url(), name);
        QTRY_VERIFY_WITH_TIMEOUT(player->duration() > 0, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(player->playState(), MediaPlayer::PlayState::Stopped, 5000);
        QVERIFY(!player->failed());
        // The player is destroyed before the unlink, so it holds nothing open on the file.
        player.reset();
        ::unlink(bytes.constData()); // a name the temporary folder's clean-up cannot spell
    }

    // Every bus message is let go: a few hundred loads leave the heap where it was.
    void loadsLeaveNothingBehind()
    {
        // A 50 ms file keeps each of the 330 loads short.
        writeWav(path("blip.wav"), 0.05);
        auto player = makePlayer("fakesink sync=false");
        const auto load = [&] {
            player->setUrl(path("blip.wav"));
            QTRY_COMPARE_WITH_TIMEOUT(player->playState(), MediaPlayer::PlayState::Stopped, 5000);
        };
        // Thirty warm-up loads let one-time allocations settle before the baseline is taken.
        for (int i = 0; i < 30; ++i)
            load();
        const qint64 before = liveHeapBytes();
        constexpr int kLoads = 300;
        for (int i = 0; i < kLoads; ++i)
            load();
        // For example, 300 loads that each lose 20 KB would add about 6 MB, well over the 1 MiB
        // allowed.
        const qint64 grown = liveHeapBytes() - before;
        // A lost message per load costs tens of kilobytes; allow a little for caches.
        QVERIFY2(grown < 1024 * 1024, qPrintable(QStringLiteral("%1 bytes more after %2 loads").arg(grown).arg(kLoads)));
    }

    void pauseKeepsThePosition()
    {
        auto player = makePlayer("fakesink sync=true");
        QElapsedTimer clock;
        clock.start();
        player->setUrl(path("long.wav"));
        QTRY_VERIFY(player->currentPosition() > 0.5);
        player->pause();
        // pause() changes the state at once, without waiting for the pipeline.
        QCOMPARE(player->playState(), MediaPlayer::PlayState::Paused);
        const double paused = player->currentPosition();
        QVERIFY(paused > 0.5 && paused < 1.2);
        QTest::qWait(600);
        QCOMPARE(player->playState(), MediaPlayer::PlayState::Paused);
        // Over 600 ms of pause the position may move by at most 50 ms.
        QVERIFY2(qAbs(player->currentPosition() - paused) < 0.05,
                 qPrintable(QString::number(player->currentPosition())));

        player->play();
        QCOMPARE(player->playState(), MediaPlayer::PlayState::Playing);
        QTRY_VERIFY(player->currentPosition() > paused + 0.2);
        QVERIFY(followToEnd(*player, 5000) > kLong - 0.4);
        QCOMPARE(player->playState(), MediaPlayer::PlayState::Stopped);
        // The whole file in real time plus the pause.
        QVERIFY2(clock.elapsed() > (kLong + 0.6 - 0.3) * 1000, qPrintable(QString::number(clock.elapsed())));
    }

    void seekMovesThePlayback_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("just loaded") << "loaded";
        QTest::newRow("playing") << "playing";
        QTest::newRow("paused") << "paused";
        QTest::newRow("stopped") << "stopped";
    }

    void seekMovesThePlayback()
    {
        QFETCH(QString, when);
        constexpr double target = 1.4; // seconds into the 2-second file
        const QString raw = path("seek-" + when + ".raw");
        auto player = makePlayer(captureSink(raw, Pace::RealTime));
        player->setUrl(path("long.wav"));
        // Brings the player into the row's state before the seek; the "loaded" row seeks straight
        // after setUrl().
        if (when != "loaded")
            QTRY_VERIFY(player->currentPosition() > 0.2);
        if (when == "paused")
            player->pause();
        if (when == "stopped")
            player->stop();

        QElapsedTimer clock;
        clock.start();
        player->setCurrentPosition(target);
        // At once: the position reads where the seek goes, even before it is done.
        QVERIFY2(qAbs(player->currentPosition() - target) < 0.05, qPrintable(QString::number(player->currentPosition())));
        if (when == "paused") {
            QTest::qWait(300);
            QCOMPARE(player->playState(), MediaPlayer::PlayState::Paused);
            // While paused the seek must land within 20 ms of the target, and the state must stay
            // Paused.
            QVERIFY2(qAbs(player->currentPosition() - target) < 0.02, qPrintable(QString::number(player->currentPosition())));
        }
        if (when == "stopped")
            QCOMPARE(player->playState(), MediaPlayer::PlayState::Stopped);
        // For the paused and stopped rows the time only counts from play(), since nothing plays
        // before it.
        if (when == "paused" || when == "stopped") {
            clock.restart();
            player->play();
        }
        QTRY_VERIFY(player->currentPosition() > target + 0.1);
        QVERIFY(followToEnd(*player, 5000) > target);
        QCOMPARE(player->playState(), MediaPlayer::PlayState::Stopped);
        // 2.0 - 1.4 leaves 0.6 s, so the run after the seek must take between 400 and 1100 ms.
        const double remaining = kLong - target;
        QVERIFY2(clock.elapsed() > (remaining - 0.2) * 1000 && clock.elapsed() < (remaining + 0.5) * 1000,
                 qPrintable(QString::number(clock.elapsed())));
        // Only the loaded and stopped rows check the capture's length against the 0.6 s after the
        // target.
        if (when != "playing" && when != "paused") {
            // Nothing before the target was heard.
            const Capture capture = readCapture(raw);
            QVERIFY2(qAbs(capture.seconds() - remaining) < 0.15, qPrintable(QString::number(capture.seconds())));
        }
    }

    // What the search's marquee does to the jukebox several times a second.
    void pauseAndSeekToTheStartLogsNoCritical()
    {
        const QString file = path("lowrate.mp3");
        QVERIFY(encodeLowRateMp3(file, 6));
        // static because the handler is a capture-free lambda passed as a plain GLib function
        // pointer, so it can only reach static storage. It is atomic because GLib may log from
        // threads other than the test's.
        static std::atomic<int> criticals{0};
        criticals = 0;
        const GLogFunc previous = g_log_set_default_handler(
            [](const gchar *domain, GLogLevelFlags level, const gchar *message, gpointer) {
                if (level & G_LOG_LEVEL_CRITICAL)
                    ++criticals;
                // Forwards to GLib's default handler, so the messages still appear in the test
                // output.
                g_log_default_handler(domain, level, message, nullptr);
            },
            nullptr);
        auto player = makePlayer("fakesink sync=true");
        player->setUrl(file);
        QTRY_VERIFY(player->currentPosition() > 0.5);
        // Six rounds of pause, seek to 0, 250 ms wait and poll() go through the messages each
        // sequence produces.
        for (int i = 0; i < 6; ++i) {
            player->pause();
            player->setCurrentPosition(0);
            QTest::qWait(250);
            player->poll();
        }
        QCOMPARE(player->playState(), MediaPlayer::PlayState::Paused);
        player->play();
        QTRY_VERIFY(player->currentPosition() > 0.5); // and it still plays
        // The player is destroyed before the old handler is restored, so criticals raised while it
        // shuts down are still counted.
        player.reset();
        g_log_set_default_handler(previous, nullptr);
        QCOMPARE(criticals.load(), 0);
    }

    void seekPastTheEndEndsThePlayback()
    {
        auto player = makePlayer("fakesink sync=true");
        player->setUrl(path("long.wav"));
        QTRY_VERIFY(player->currentPosition() > 0.2);
        // A seek to 30 s in a 2 s file must end the playback within a second instead of leaving it
        // hanging.
        player->setCurrentPosition(30);
        QTRY_COMPARE_WITH_TIMEOUT(player->playState(), MediaPlayer::PlayState::Stopped, 1000);
    }

    void readingChangesNothingUntilAPoll()
    {
        // sync=false lets the short file end on GStreamer's side well within the 3 s loop below.
        auto player = makePlayer("fakesink sync=false");
        player->setUrl(path("short.wav"));
        // No event loop runs, so the end waits in the queue: reads alone never take it in.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 3000) {
            QThread::msleep(50);
            QCOMPARE(player->playState(), MediaPlayer::PlayState::Playing);
            QVERIFY(!player->failed());
        }
        // A single poll() takes in the queued end: the state becomes Stopped and the duration
        // stays known.
        player->poll();
        QCOMPARE(player->playState(), MediaPlayer::PlayState::Stopped);
        QVERIFY(player->duration() > 0);
    }

    void playAfterEndOrStopStartsOver_data()
    {
        QTest::addColumn<bool>("stopEarly");
        QTest::newRow("after the end") << false;
        QTest::newRow("after stop") << true;
    }

    void playAfterEndOrStopStartsOver()
    {
        QFETCH(bool, stopEarly);
        auto player = makePlayer("fakesink sync=true");
        player->setUrl(path("short.wav"));
        if (stopEarly) {
            QTRY_VERIFY(player->currentPosition() > 0.6);
            player->stop();
            QCOMPARE(player->playState(), MediaPlayer::PlayState::Stopped);
            QCOMPARE(player->currentPosition(), 0.0);
            // A whole file length of waiting shows that the stop holds and no later end or restart
            // arrives.
            QTest::qWait(kShort * 1000);
            QCOMPARE(player->playState(), MediaPlayer::PlayState::Stopped);
        } else {
            followToEnd(*player, 5000);
            QCOMPARE(player->playState(), MediaPlayer::PlayState::Stopped);
        }

        QElapsedTimer clock;
        clock.start();
        player->play();
        QCOMPARE(player->playState(), MediaPlayer::PlayState::Playing);
        QTRY_VERIFY(player->currentPosition() > 0);
        // A position under 0.5 s shows that play() started from the beginning, not from where
        // stop() was called.
        QVERIFY2(player->currentPosition() < 0.5, qPrintable(QString::number(player->currentPosition())));
        followToEnd(*player, 5000);
        QCOMPARE(player->playState(), MediaPlayer::PlayState::Stopped);
        QVERIFY2(clock.elapsed() > (kShort - 0.3) * 1000, qPrintable(QString::number(clock.elapsed())));
    }

    void emptyUrlUnloadsAndSilences()
    {
        const QString raw = path("unload.raw");
        auto player = makePlayer(captureSink(raw, Pace::RealTime));
        player->setUrl(path("long.wav"));
        QTRY_VERIFY(player->currentPosition() > 0.3);
        player->setUrl("");
        QCOMPARE(player->url(), QString());
        // Not stopped: nothing is loaded, so nothing ended either.
        QCOMPARE(player->playState(), MediaPlayer::PlayState::Undefined);
        QCOMPARE(player->currentPosition(), 0.0);
        QCOMPARE(player->duration(), 0.0);
        // The pipeline winds down off this thread; the capture is complete once it stops growing.
        qint64 heard = -1;
        // True only when two successive reads give the same nonzero frame count. For example,
        // reads of 20000, 25000 and 25000 frames return false, false, true.
        const auto complete = [&] {
            const qint64 now = readCapture(raw).frames;
            const bool same = now == heard && now > 0;
            heard = now;
            return same;
        };
        QTRY_VERIFY_WITH_TIMEOUT(complete(), 5000);
        player->play();
        QTest::qWait(500);
        QCOMPARE(player->playState(), MediaPlayer::PlayState::Undefined);
        // play() with nothing loaded adds no frames to the capture.
        QCOMPARE(readCapture(raw).frames, heard);
        // Under 1.5 s of the 2 s file was written, so the unload cut the playback short.
        QVERIFY(readCapture(raw).seconds() < 1.5);
    }

    void urlComesBackUnchanged_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "plain.wav";
        QTest::newRow("spaces") << "with some spaces.wav";
        // Characters with a meaning in URIs must come back as the same plain path.
        QTest::newRow("uri characters") << "hash#and%20percent?.wav";
        QTest::newRow("non-ascii") << QStringLiteral("Zeitreise \u00e4\u00f6\u00fc \u266a.wav");
    }

    void urlComesBackUnchanged()
    {
        QFETCH(QString, name);
        const QString file = path(name);
        // Removes any old copy, since QFile::copy() refuses to overwrite.
        QFile::remove(file);
        QVERIFY(QFile::copy(path("short.wav"), file));
        auto player = makePlayer("fakesink sync=false");
        player->setUrl(file);
        QCOMPARE(player->url(), file);
        // The file was found and read, not just remembered.
        QTRY_VERIFY(player->duration() > kShort - 0.05);
        QTRY_COMPARE(player->playState(), MediaPlayer::PlayState::Stopped);
        QCOMPARE(player->url(), file);
    }

    void volumeAndBalanceShapeTheSound_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("volume"); // -1: left at its start value
        QTest::addColumn<QList<int>>("balances");
        QTest::addColumn<QList<bool>>("accepted");
        QTest::addColumn<int>("expectedVolume");
        QTest::addColumn<int>("left"); // expected peaks of the 16384 tone
        QTest::addColumn<int>("right");
        // The volume is cubic: 50 is an eighth of the amplitude.
        QTest::newRow("start volume") << "short.wav" << -1 << QList<int>{} << QList<bool>{} << 50 << 2048 << 2048;
        QTest::newRow("full volume") << "short.wav" << 100 << QList<int>{} << QList<bool>{} << 100 << 16384 << 16384;
        QTest::newRow("silent") << "short.wav" << 0 << QList<int>{} << QList<bool>{} << 0 << 0 << 0;
        QTest::newRow("above 100 clamps") << "short.wav" << 150 << QList<int>{} << QList<bool>{} << 100 << 16384 << 16384;
        QTest::newRow("below 0 clamps") << "short.wav" << -5 << QList<int>{} << QList<bool>{} << 0 << 0 << 0;
        QTest::newRow("full left") << "short.wav" << 100 << QList<int>{0} << QList<bool>{true} << 100 << 16384 << 0;
        QTest::newRow("full right") << "short.wav" << 100 << QList<int>{100} << QList<bool>{true} << 100 << 0 << 16384;
        // Balance 75 halves the left channel: 16384 / 2 = 8192, while the right stays at full.
        QTest::newRow("three quarters right") << "short.wav" << 100 << QList<int>{75} << QList<bool>{true} << 100 << 8192 << 16384;
        QTest::newRow("back to centre") << "short.wav" << 100 << QList<int>{0, 50} << QList<bool>{true, true} << 100 << 16384 << 16384;
        // Balances outside 0 to 100, such as 101 here and -1 below, return false and leave the
        // earlier balance in place.
        QTest::newRow("101 refused") << "short.wav" << 100 << QList<int>{101} << QList<bool>{false} << 100 << 16384 << 16384;
        QTest::newRow("mono full right") << "mono.wav" << 100 << QList<int>{100} << QList<bool>{true} << 100 << 0 << 16384;
        QTest::newRow("mono centre") << "mono.wav" << 100 << QList<int>{} << QList<bool>{} << 100 << 16384 << 16384;
        QTest::newRow("-1 refused, left stays") << "short.wav" << 100 << QList<int>{0, -1} << QList<bool>{true, false} << 100 << 16384 << 0;
    }

    void volumeAndBalanceShapeTheSound()
    {
        QFETCH(QString, file);
        QFETCH(int, volume);
        QFETCH(QList<int>, balances);
        QFETCH(QList<bool>, accepted);
        QFETCH(int, expectedVolume);
        QFETCH(int, left);
        QFETCH(int, right);
        // One capture file per row, named after its data tag.
        const QString raw = path(QStringLiteral("level-%1.raw").arg(QTest::currentDataTag()));
        auto player = makePlayer(captureSink(raw, Pace::AsFastAsPossible));
        if (volume != -1)
            player->setVolume(volume);
        QCOMPARE(player->volume(), expectedVolume);
        for (int i = 0; i < balances.size(); ++i)
            QCOMPARE(player->setBalance(balances[i]), accepted[i]);
        player->setUrl(path(file));
        QTRY_COMPARE(player->playState(), MediaPlayer::PlayState::Stopped);
        const Capture capture = readCapture(raw);
        QVERIFY(capture.seconds() > kShort - 0.05);
        // Allows 2% plus 2: 16384 may be off by 329 and 0 by 2.
        const auto near = [](int actual, int expected) { return qAbs(actual - expected) <= expected / 50 + 2; };
        QVERIFY2(near(capture.peakLeft, left) && near(capture.peakRight, right),
                 qPrintable(QStringLiteral("%1 %2").arg(capture.peakLeft).arg(capture.peakRight)));
    }

    void volumeSurvivesEveryLoad()
    {
        const QString raw = path(QStringLiteral("reload.raw"));
        auto player = makePlayer(captureSink(raw, Pace::AsFastAsPossible));
        player->setVolume(100);
        player->setUrl(path("short.wav"));
        QTRY_COMPARE(player->playState(), MediaPlayer::PlayState::Stopped);
        // The new volume, 50, must hold for each later load: an eighth of the 16384 tone, 2048
        // give or take 200.
        player->setVolume(50);
        for (const char *file : {"long.wav", "tone.mp3"}) {
            // Removing the capture makes each reading hold only the file just played.
            QFile::remove(raw);
            player->setUrl(path(file));
            QTRY_COMPARE(player->playState(), MediaPlayer::PlayState::Stopped);
            const Capture capture = readCapture(raw);
            QVERIFY2(qAbs(capture.peak() - 2048) < 200, qPrintable(QString::number(capture.peak())));
        }
    }

    void midiIsAboutAsLoudAsOtherFilesAndNeverClips()
    {
        // Each file gets its own player and capture; peaks[0] is the tone and peaks[1] the MIDI.
        int peaks[2] = {};
        const char *files[2] = {"short.wav", "tune.mid"};
        for (int i = 0; i < 2; ++i) {
            const QString raw = path(QStringLiteral("loudness-%1.raw").arg(i));
            auto player = makePlayer(captureSink(raw, Pace::AsFastAsPossible));
            player->setVolume(100);
            player->setUrl(path(files[i]));
            QTRY_COMPARE_WITH_TIMEOUT(player->playState(), MediaPlayer::PlayState::Stopped, 10000);
            peaks[i] = readCapture(raw).peak();
        }
        // Within 6 dB of the tone at half of full scale, and under full scale.
        QVERIFY2(peaks[1] > peaks[0] / 2 && peaks[1] < 32700, qPrintable(QStringLiteral("%1 %2").arg(peaks[1]).arg(peaks[0])));
    }

    void changesWhilePlayingAreHeardAtOnce_data()
    {
        QTest::addColumn<int>("volume");
        QTest::addColumn<int>("balance");
        QTest::addColumn<int>("left"); // expected peaks after the change
        QTest::addColumn<int>("right");
        QTest::newRow("balance") << 100 << 100 << 0 << 16384;
        QTest::newRow("volume") << 0 << 50 << 0 << 0;
    }

    void changesWhilePlayingAreHeardAtOnce()
    {
        QFETCH(int, volume);
        QFETCH(int, balance);
        QFETCH(int, left);
        QFETCH(int, right);
        const QString raw = path(QStringLiteral("live-%1.raw").arg(QTest::currentDataTag()));
        auto player = makePlayer(captureSink(raw, Pace::RealTime));
        player->setVolume(100);
        player->setUrl(path("long.wav"));
        QTRY_VERIFY(player->currentPosition() > 0.3);
        // The change is made at a known position, so the capture can be split around it.
        const double changedAt = player->currentPosition();
        player->setVolume(volume);
        QVERIFY(player->setBalance(balance));
        QTRY_COMPARE(player->playState(), MediaPlayer::PlayState::Stopped);
        // Everything up to 0.1 s before the change must still be at full level in both channels.
        const Capture before = readCapture(raw, 0, changedAt - 0.1);
        QVERIFY(before.peakLeft > 16000 && before.peakRight > 16000);
        // From 0.25 s after the change on, which gives the new level time to reach the sink; more
        // than a second of audio must follow.
        const Capture after = readCapture(raw, changedAt + 0.25);
        QVERIFY(after.seconds() > 1.0);
        QVERIFY2(qAbs(after.peakLeft - left) < 200 && qAbs(after.peakRight - right) < 200,
                 qPrintable(QStringLiteral("%1 %2").arg(after.peakLeft).arg(after.peakRight)));
    }

    void reloadingQuicklyEndsOnTheLastFile()
    {
        writeWav(path("blip.wav"), 0.2);
        auto player = makePlayer("fakesink sync=true");
        for (int i = 0; i < 12; ++i) {
            // Loads alternate between the MP3 and the blip, and odd rounds seek as well, so ends
            // and seeks of earlier files pile up unread.
            player->setUrl(path(i % 3 == 0 ? "tone.mp3" : "blip.wav"));
            if (i % 2)
                player->setCurrentPosition(0.1);
            // Lets the short file end on GStreamer's side while no message is taken.
            QThread::msleep(i % 4 == 0 ? 300 : 20);
        }
        QElapsedTimer clock;
        clock.start();
        // None of the earlier files' stale ends may stop this one: it must keep its own 2 s
        // duration and play for longer than 1.7 s.
        player->setUrl(path("long.wav"));
        QCOMPARE(player->playState(), MediaPlayer::PlayState::Playing);
        QTRY_VERIFY(player->duration() > 0);
        QVERIFY(qAbs(player->duration() - kLong) < 0.05);
        followToEnd(*player, 5000);
        QCOMPARE(player->playState(), MediaPlayer::PlayState::Stopped);
        QVERIFY2(clock.elapsed() > (kLong - 0.3) * 1000, qPrintable(QString::number(clock.elapsed())));
    }

    // A preparation opens a file ahead of time and says nothing: the player reads as
    // unloaded and no sound comes out until setUrl(), which then plays its own file whole.
    void preparedFileIsSilentUntilItsLoad_data()
    {
        QTest::addColumn<QString>("prepared");
        QTest::addColumn<bool>("dropped"); // prepare("") before the load
        QTest::addColumn<int>("waitMs"); // before the load
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<double>("seconds");
        // 400 ms: long enough to preroll; 0: loaded while it prerolls.
        QTest::newRow("the file prepared") << "long.wav" << false << 400 << "long.wav" << kLong;
        QTest::newRow("loaded at once") << "long.wav" << false << 0 << "long.wav" << kLong;
        QTest::newRow("another file") << "long.wav" << false << 400 << "short.wav" << kShort;
        QTest::newRow("preparation dropped") << "long.wav" << true << 400 << "long.wav" << kLong;
        QTest::newRow("nothing prepared") << "" << false << 400 << "short.wav" << kShort;
    }

    void preparedFileIsSilentUntilItsLoad()
    {
        QFETCH(QString, prepared);
        QFETCH(bool, dropped);
        QFETCH(int, waitMs);
        QFETCH(QString, loaded);
        QFETCH(double, seconds);
        // Spaces in the data tag become hyphens in the capture's file name.
        const QString raw = path(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-') + ".raw");
        auto player = makePlayer(captureSink(raw, Pace::RealTime));
        player->setVolume(100);
        player->prepare(prepared.isEmpty() ? QString() : path(prepared));
        if (dropped)
            player->prepare(QString());
        QTest::qWait(waitMs);
        // The poll() takes in whatever the preparation produced, which must still show no load at
        // all.
        player->poll();
        QCOMPARE(player->url(), QString());
        QCOMPARE(player->playState(), MediaPlayer::PlayState::Undefined);
        QCOMPARE(player->duration(), 0.0);
        QCOMPARE(player->currentPosition(), 0.0);
        player->play();
        QCOMPARE(player->playState(), MediaPlayer::PlayState::Undefined);
        // Not one frame may reach the sink before setUrl().
        QCOMPARE(readCapture(raw).frames, qint64(0));

        player->setUrl(path(loaded));
        QCOMPARE(player->url(), path(loaded));
        QCOMPARE(player->playState(), MediaPlayer::PlayState::Playing);
        QTRY_VERIFY(player->duration() > 0);
        QVERIFY2(qAbs(player->duration() - seconds) < 0.05, qPrintable(QString::number(player->duration())));
        const double highest = followToEnd(*player, 5000);
        QCOMPARE(player->playState(), MediaPlayer::PlayState::Stopped);
        // The loaded file must play in full, whether it is the prepared file, another file, or one
        // whose preparation was dropped.
        QVERIFY2(highest > seconds - 0.4, qPrintable(QString::number(highest)));
        QVERIFY(!player->failed());
        const Capture capture = readCapture(raw);
        QVERIFY2(qAbs(capture.seconds() - seconds) < 0.2, qPrintable(QString::number(capture.seconds())));
        QVERIFY(capture.peak() > 15000);
    }

    // A start-up sure of what it will play lets the prepared file sound once prerolled; the
    // player still reads as unloaded, and the load of the same file takes it up where it is
    // rather than from its start. Refused, or dropped, it stays silent.
    void preparedFileSoundsWhenAllowed_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("dropped"); // prepare("") once it sounds
        QTest::newRow("allowed") << true << false;
        QTest::newRow("refused") << false << false;
        QTest::newRow("allowed, then dropped") << true << true;
    }

    void preparedFileSoundsWhenAllowed()
    {
        QFETCH(bool, allowed);
        QFETCH(bool, dropped);
        const QString raw = path(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-').remove(u',') + ".raw");
        auto player = makePlayer(captureSink(raw, Pace::RealTime));
        player->setVolume(100);
        // Shared, so the flag lives as long as any copy of the callback the player keeps.
        auto asked = std::make_shared<std::atomic<bool>>(false);
        player->prepare(path("long.wav"), [asked, allowed] {
            asked->store(true);
            return allowed;
        });
        // The callback is asked once the prepared file is ready; its answer decides whether the
        // file may sound.
        QTRY_VERIFY(asked->load());
        if (allowed)
            QTRY_VERIFY_WITH_TIMEOUT(readCapture(raw).frames > 0, 5000);
        else
            QTest::qWait(600);
        player->poll();
        QCOMPARE(player->url(), QString());
        QCOMPARE(player->playState(), MediaPlayer::PlayState::Undefined);
        QCOMPARE(player->currentPosition(), 0.0);
        if (!allowed)
            QCOMPARE(readCapture(raw).frames, qint64(0));
        if (dropped) {
            player->prepare(QString());
            QTest::qWait(300); // what the file sink still held is written on the way down
            const qint64 frames = readCapture(raw).frames;
            QTest::qWait(500);
            QCOMPARE(readCapture(raw).frames, frames);
            // Dropped early, fewer frames than 2.0 × 44100 × 0.8 = 70560 may have been written,
            // and no more arrive afterwards.
            QVERIFY2(frames < qint64(kLong * 44100 * 0.8), qPrintable(QString::number(frames)));
            return;
        }

        player->setUrl(path("long.wav"));
        QCOMPARE(player->url(), path("long.wav"));
        QCOMPARE(player->playState(), MediaPlayer::PlayState::Playing);
        QTRY_VERIFY(player->duration() > 0);
        followToEnd(*player, 5000);
        QCOMPARE(player->playState(), MediaPlayer::PlayState::Stopped);
        // Once through: a second start would add what had played before the load.
        const Capture capture = readCapture(raw);
        QVERIFY2(qAbs(capture.seconds() - kLong) < 0.2, qPrintable(QString::number(capture.seconds())));
        QVERIFY(capture.peak() > 15000);
    }

    // A file that cannot be played fails when it is loaded, not when it is prepared.
    void preparedFileFailsOnlyWhenLoaded()
    {
        // A missing prepared file must not log anything either.
        QTest::failOnWarning(QRegularExpression(".*"));
        auto player = makePlayer("fakesink sync=true");
        player->prepare(path("missing.wav"));
        QTest::qWait(300);
        player->poll();
        QCOMPARE(player->playState(), MediaPlayer::PlayState::Undefined);
        // Preparing a missing file neither loads it nor marks the player failed.
        QVERIFY(!player->failed());
        player->setUrl(path("missing.wav"));
        QTRY_COMPARE_WITH_TIMEOUT(player->playState(), MediaPlayer::PlayState::Stopped, 5000);
        QVERIFY(player->failed());
    }

    // Once a file is loaded, a preparation is no business of the player's.
    void prepareLeavesALoadedFileAlone()
    {
        auto player = makePlayer("fakesink sync=true");
        player->setUrl(path("long.wav"));
        QTRY_VERIFY(player->currentPosition() > 0.2);
        // A preparation while a file plays leaves the url, the state and the running position
        // untouched.
        player->prepare(path("short.wav"));
        QCOMPARE(player->url(), path("long.wav"));
        QCOMPARE(player->playState(), MediaPlayer::PlayState::Playing);
        const double before = player->currentPosition();
        QTRY_VERIFY(player->currentPosition() > before + 0.3);
        QVERIFY(qAbs(player->duration() - kLong) < 0.05);
        // The later load then plays the prepared file, with its own 1.5 s duration.
        player->setUrl(path("short.wav"));
        QTRY_VERIFY(player->duration() > 0);
        QVERIFY(qAbs(player->duration() - kShort) < 0.05);
    }
};

QTEST_GUILESS_MAIN(GstMediaPlayerTest)
#include "gstmediaplayertest.moc"
