#include "platform/gstmediaplayer.h"
#include "support/monitorpeaks.h"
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
        const QByteArray nullSink = qgetenv("VANTREL_NULL_SINK");
        if (nullSink.isEmpty())
            QSKIP("VANTREL_NULL_SINK is not set: no PulseAudio null sink to play into");
        qunsetenv("VANTREL_AUDIO_SINK"); // the default output, which is the null sink

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString tone = dir.filePath("tone.wav");
        QVERIFY(TestMedia::writeWav(tone, 4.0));

        MonitorPeaks recorder(nullSink + ".monitor");
        QVERIFY(recorder.start());
        QTRY_VERIFY(recorder.buffers() > 5);
        QTest::qWait(300);
        QVERIFY2(recorder.takePeak() < 100, "the null sink is not quiet before playing");

        GstMediaPlayer player;
        player.setVolume(100);
        player.setUrl(tone);
        QTRY_VERIFY(player.currentPosition() > 0.5);
        QTest::qWait(300);
        recorder.takePeak();
        QTest::qWait(500);
        const int playing = recorder.takePeak();
        QVERIFY2(playing > 8000, qPrintable(QString::number(playing)));
        QCOMPARE(player.playState(), MediaPlayer::PlayState::Playing);

        player.stop();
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
        QVERIFY(dir_.isValid());
        QVERIFY(TestMedia::encode(dir_.filePath("good.mp3"), TestMedia::Format::Mp3, 3.0));
        QFile mp3(dir_.filePath("good.mp3"));
        QVERIFY(mp3.open(QIODevice::ReadOnly));
        const QByteArray encoded = mp3.readAll();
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
        for (const QString &next : {dir_.filePath("good.mp3"), good}) {
            player.setUrl(broken);
            QTRY_COMPARE_WITH_TIMEOUT(player.playState(), MediaPlayer::PlayState::Stopped, 5000);
            player.setUrl(next);
            QTRY_VERIFY_WITH_TIMEOUT(player.currentPosition() > 0.3, 5000);
            QVERIFY2(player.currentPosition() < 1.5, "the good file did not start from its beginning");
            monitor.takePeak();
            QTest::qWait(500);
            const int heard = monitor.takePeak();
            QVERIFY2(heard > 4000, qPrintable(QStringLiteral("%1 after %2: peak %3").arg(next, name).arg(heard)));
            QCOMPARE(player.playState(), MediaPlayer::PlayState::Playing);
            QVERIFY(!player.failed());
        }
        player.stop();
    }

private:
    QTemporaryDir dir_;
};

QTEST_GUILESS_MAIN(GstMediaPlayerEndToEndTest)
#include "gstmediaplayere2etest.moc"
