/*
 * End-to-end checks of GstMediaPlayer playing into a real PulseAudio null sink named by
 * VANTREL_NULL_SINK. Each test skips without that variable, clears VANTREL_AUDIO_SINK so the
 * player uses the default output, and listens on the sink's ".monitor" source. MonitorPeaks is
 * used by discarding one takePeak() or takeFrequency() reading, waiting, and then reading again,
 * so the second reading covers only that wait. MonitorRecording keeps the whole monitor stream so
 * gaps can be counted after playback. dir_ lives as long as the test object, so the files a data
 * function writes are still there when its test rows run.
 */
#include "platform/gstmediaplayer.h"
#include "support/monitorpeaks.h"
#include "support/monitorrecording.h"
#include "support/testmedia.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>



class GstMediaPlayerEndToEndTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void playsToTheSoundServer()
    {
        // Without a null sink there is nothing to listen to, so the test is skipped rather than
        // failed.
        const QByteArray nullSink = qgetenv("VANTREL_NULL_SINK");
        if (nullSink.isEmpty())
            QSKIP("VANTREL_NULL_SINK is not set: no PulseAudio null sink to play into");
        qunsetenv("VANTREL_AUDIO_SINK"); // the default output, which is the null sink

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString tone = dir.filePath("tone.wav");
        QVERIFY(TestMedia::writeWav(tone, 4.0));

        MonitorPeaks recorder(nullSink + ".monitor");
        // buffers() > 5 waits until the monitor is really delivering audio, so the quiet check
        // below measures the sink and not an idle recorder.
        QVERIFY(recorder.start());
        QTRY_VERIFY(recorder.buffers() > 5);
        QTest::qWait(300);
        QVERIFY2(recorder.takePeak() < 100, "the null sink is not quiet before playing");

        GstMediaPlayer player;
        player.setVolume(100);
        player.setUrl(tone);
        // Waiting past 0.5 s of position makes sure the sound has reached the sink before peaks
        // are taken.
        QTRY_VERIFY(player.currentPosition() > 0.5);
        QTest::qWait(300);
        // Drops the peak gathered so far, so the next reading covers only the 500 ms of steady
        // playback.
        recorder.takePeak();
        QTest::qWait(500);
        const int playing = recorder.takePeak();
        QVERIFY2(playing > 8000, qPrintable(QString::number(playing)));
        QCOMPARE(player.playState(), MediaPlayer::PlayState::Playing);

        player.stop();
        // The 700 ms lets audio already queued downstream drain; the peak of that span is thrown
        // away and only the following 400 ms must be quiet.
        QTest::qWait(700);
        recorder.takePeak();
        QTest::qWait(400);
        const int stopped = recorder.takePeak();
        QVERIFY2(stopped < 100, qPrintable(QString::number(stopped)));
    }

    // What a continuous play does after a file that fails: the next one is loaded at once,
    // and must be heard from its start.
    void goodFileAfterABrokenOneIsHeard_data()
    {
        // The files are written into dir_ here rather than in the test body, because the test body
        // reads good.mp3 from dir_ for every row.
        QVERIFY(dir_.isValid());
        QVERIFY(TestMedia::encode(dir_.filePath("good.mp3"), TestMedia::Format::Mp3, 3.0));
        QFile mp3(dir_.filePath("good.mp3"));
        QVERIFY(mp3.open(QIODevice::ReadOnly));
        const QByteArray encoded = mp3.readAll();
        // Pseudo-random bytes from a fixed seed, so every run feeds the same garbage.
        QByteArray garbage(6000, Qt::Uninitialized);
        quint32 seed = 99;
        for (char &byte : garbage)
            byte = char((seed = seed * 1103515245 + 12345) >> 16);
        // An ID3v2.4 tag whose one frame claims far more than the tag holds, and no sound.
        QByteArray badId3("ID3\x04\x00\x00\x00\x00\x01\x00", 10);
        badId3 += QByteArray("TIT2\x7f\x7f\x7f\x7f\x00\x00", 10) + QByteArray(118, 'x');

        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << "empty.mp3" << QByteArray("");
        // The first 300 bytes of a real MP3: a stream that starts correctly and then stops.
        QTest::newRow("truncated") << "cut.mp3" << encoded.left(300);
        QTest::newRow("garbage") << "garbage.mp3" << garbage;
        QTest::newRow("bad ID3v2 frame") << "badid3.mp3" << badId3;
        QTest::newRow("empty wav") << "empty.wav" << QByteArray("");
    }

    void goodFileAfterABrokenOneIsHeard()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        const QByteArray nullSink = qgetenv("VANTREL_NULL_SINK");
        if (nullSink.isEmpty())
            QSKIP("VANTREL_NULL_SINK is not set: no PulseAudio null sink to play into");
        qunsetenv("VANTREL_AUDIO_SINK");
        const QString broken = dir_.filePath(name);
        QFile out(broken);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
        out.close();
        const QString good = dir_.filePath("tone.wav");
        QVERIFY(TestMedia::writeWav(good, 3.0));

        MonitorPeaks monitor(nullSink + ".monitor");
        QVERIFY(monitor.start());
        QTRY_VERIFY(monitor.buffers() > 5);

        GstMediaPlayer player;
        player.setVolume(100);
        // Each broken file is played twice, once followed by an MP3 and once by a WAV, so both
        // decoders are checked after a failure.
        for (const QString &next : {dir_.filePath("good.mp3"), good}) {
            player.setUrl(broken);
            // The broken load must first end as Stopped; only then is the good file loaded, as
            // continuous play would do.
            QTRY_COMPARE_WITH_TIMEOUT(player.playState(), MediaPlayer::PlayState::Stopped, 5000);
            player.setUrl(next);
            QTRY_VERIFY_WITH_TIMEOUT(player.currentPosition() > 0.3, 5000);
            // A position already past 1.5 s would mean playback took up a stream that was already
            // running instead of starting the file over.
            QVERIFY2(player.currentPosition() < 1.5, "the good file did not start from its beginning");
            // Discards the peak from before the good file was heard.
            monitor.takePeak();
            QTest::qWait(500);
            const int heard = monitor.takePeak();
            QVERIFY2(heard > 4000, qPrintable(QStringLiteral("%1 after %2: peak %3").arg(next, name).arg(heard)));
            QCOMPARE(player.playState(), MediaPlayer::PlayState::Playing);
            QVERIFY(!player.failed());
        }
        player.stop();
    }

    // Continuous play: the next file handed ahead follows the last sample of the one before,
    // with no silence between that the files do not hold.
    void nextFileFollowsWithoutAGap()
    {
        const QByteArray nullSink = qgetenv("VANTREL_NULL_SINK");
        if (nullSink.isEmpty())
            QSKIP("VANTREL_NULL_SINK is not set: no PulseAudio null sink to play into");
        qunsetenv("VANTREL_AUDIO_SINK");
        // Whole cycles of one tone: joined end to start, they make one unbroken sine. Long
        // enough for the hint to come before playbin has read the whole file.
        constexpr double kSeconds = 3.0;
        const QStringList files{dir_.filePath("first.wav"), dir_.filePath("second.wav"), dir_.filePath("third.wav")};
        // At 441 Hz, 3 s is 1323 whole cycles, so each file ends where the next one's sine begins.
        for (const QString &file : files)
            QVERIFY(TestMedia::writeWav(file, kSeconds, 441));

        // Recording starts before the player exists, so the first sample of the first file is
        // captured.
        MonitorRecording recording(nullSink + ".monitor", dir_.filePath("monitor.raw"));
        QVERIFY(recording.recording());
        QTest::qWait(300);

        GstMediaPlayer player;
        player.setVolume(100);
        player.setUrl(files[0]);
        // The second file is handed ahead, so it can start as soon as the first one's samples run
        // out.
        player.setNext(files[1]);
        for (int i = 1; i < files.size(); ++i) {
            // The end is reported as ever; the next file already sounds and is taken up.
            QTRY_COMPARE_WITH_TIMEOUT(player.playState(), MediaPlayer::PlayState::Stopped, 2 * kSeconds * 1000);
            QVERIFY(!player.failed());
            // At the reported end the player still holds the old url with its position reset, and
            // setUrl() of the handed-ahead file then finds it already playing.
            QCOMPARE(player.currentPosition(), 0.0);
            QCOMPARE(player.url(), files[i - 1]);
            player.setUrl(files[i]);
            QCOMPARE(player.url(), files[i]);
            QCOMPARE(player.playState(), MediaPlayer::PlayState::Playing);
            // The last file gets no successor, so playback ends in silence after it.
            if (i + 1 < files.size())
                player.setNext(files[i + 1]);
            QTRY_VERIFY(player.currentPosition() > 0);
            // A position near kSeconds would mean the position had carried on from the file before
            // instead of restarting for the new one.
            QVERIFY2(player.currentPosition() < kSeconds - 0.1, "the position goes on from the file before");
            QTRY_VERIFY(qAbs(player.duration() - kSeconds) < 0.05);
        }
        QTRY_COMPARE_WITH_TIMEOUT(player.playState(), MediaPlayer::PlayState::Stopped, 2 * kSeconds * 1000);
        // Gives the tail of the last file time to reach the recording.
        QTest::qWait(400);

        const MonitorRecording::Sounding heard = recording.sounding(8000, 300);
        QVERIFY2(heard.first >= 0, "nothing was heard");
        const double seconds = heard.seconds();
        // Three files of 3 s each must sound as one stretch of 9 s, give or take 50 ms.
        QVERIFY2(qAbs(seconds - kSeconds * files.size()) < 0.05,
                 qPrintable(QStringLiteral("%1 s, gaps:%2").arg(seconds).arg(heard.gaps)));
        // A sine crosses zero in a sample or two; a gap is thousands.
        QVERIFY2(heard.longestQuiet <= 4, qPrintable(QStringLiteral("%1 silent samples").arg(heard.longestQuiet)));
    }

    // A next file that has started is stopped by any other command, which acts as after the
    // end of the file before.
    void nextFileThatSoundsIsStoppedByAnotherCommand()
    {
        const QByteArray nullSink = qgetenv("VANTREL_NULL_SINK");
        if (nullSink.isEmpty())
            QSKIP("VANTREL_NULL_SINK is not set: no PulseAudio null sink to play into");
        qunsetenv("VANTREL_AUDIO_SINK");
        const QString first = dir_.filePath("a.wav");
        const QString second = dir_.filePath("b.wav");
        // Different pitches tell the files apart: 330 Hz for the short first file and 880 Hz for
        // the long second one.
        QVERIFY(TestMedia::writeWav(first, 0.5, 330));
        QVERIFY(TestMedia::writeWav(second, 3.0, 880));
        MonitorPeaks monitor(nullSink + ".monitor");
        QVERIFY(monitor.start());
        QTRY_VERIFY(monitor.buffers() > 5);

        GstMediaPlayer player;
        player.setVolume(100);
        player.setUrl(first);
        player.setNext(second);
        // The first file's end is reported as Stopped while the second file already sounds, which
        // the 880 Hz reading then confirms.
        QTRY_COMPARE_WITH_TIMEOUT(player.playState(), MediaPlayer::PlayState::Stopped, 5000);
        QTest::qWait(300);
        monitor.takeFrequency();
        QTest::qWait(300);
        QVERIFY2(qAbs(monitor.takeFrequency() - 880) < 30, "the next file does not sound");

        player.setNext(QString()); // dropped: silence, and the first file is the one loaded
        QTest::qWait(500);
        monitor.takePeak();
        QTest::qWait(300);
        QVERIFY2(monitor.takePeak() < 100, "the dropped next file still sounds");
        // Dropping the next file neither loads it nor reports anything new; the player stays
        // Stopped on the first file.
        QCOMPARE(player.playState(), MediaPlayer::PlayState::Stopped);
        // play() must restart the file that is still loaded, which the 330 Hz reading confirms.
        player.play();
        QTRY_VERIFY(player.currentPosition() > 0.1);
        monitor.takeFrequency();
        QTest::qWait(200);
        QVERIFY2(qAbs(monitor.takeFrequency() - 330) < 30, "play() does not start the file loaded");
        QTRY_COMPARE_WITH_TIMEOUT(player.playState(), MediaPlayer::PlayState::Stopped, 5000);
    }

private:
    // Shared by every test and data function of this object and removed with it; a failed creation
    // shows up in the isValid() checks.
    QTemporaryDir dir_;
};

QTEST_GUILESS_MAIN(GstMediaPlayerEndToEndTest)
#include "gstmediaplayere2etest.moc"
