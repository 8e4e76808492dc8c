#include "platform/gstmediaplayer.h"
#include "support/monitorpeaks.h"
#include "support/testmedia.h"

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
};

QTEST_GUILESS_MAIN(GstMediaPlayerEndToEndTest)
#include "gstmediaplayere2etest.moc"
