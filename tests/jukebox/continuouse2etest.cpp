#include "app/form1.h"
#include "model/form1model.h"
#include "jukebox/playlistbox.h"
#include "jukebox/transport.h"
#include "platform/mediaplayer.h"
#include "support/namedwidgets.h"
#include "monitorrecording.h"
#include "testmedia.h"
#include "testplatform.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

// Continuous play in the window, heard on the null sink: each entry follows the last sample
// of the one before, and the labels and the selection still move on with the step.
class ContinuousEndToEndTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void entriesFollowWithoutAGap();
};

void ContinuousEndToEndTest::entriesFollowWithoutAGap()
{
    const QByteArray nullSink = qgetenv("VANTREL_NULL_SINK");
    if (nullSink.isEmpty())
        QSKIP("VANTREL_NULL_SINK is not set: no PulseAudio null sink to play into");
    qputenv("VANTREL_AUDIO_SINK", "pulsesink device=" + nullSink);

    TestPlatform tp;
    // Whole cycles of one tone: joined end to start they make one unbroken sine.
    constexpr double kSeconds = 3.0;
    const QStringList tones{tp.path(QStringLiteral("one.wav")), tp.path(QStringLiteral("two.wav"))};
    QFile registry(tp.path(QStringLiteral("Registry.dat")));
    QVERIFY(registry.open(QIODevice::WriteOnly));
    for (const QString &tone : tones) {
        QVERIFY(TestMedia::writeWav(tone, kSeconds, 441));
        registry.write("\"" + tone.toUtf8() + "\"\r\n");
    }
    registry.close();

    MonitorRecording recording(nullSink + ".monitor", tp.path(QStringLiteral("monitor.raw")));
    QVERIFY(recording.recording());
    QTest::qWait(300);

    Form1 f(tp.take());
    QVERIFY(f.startUp());
    tp.effectsPlayer->stop(); // the start-up sound
    tp.jukeboxPlayer->setVolume(100);
    auto *cont = NamedWidgets::find<QPushButton>(&f, QStringLiteral("Command31"));
    QTest::mouseClick(cont, Qt::LeftButton); // from both modes on: first off, then continuous alone
    QTest::mouseClick(cont, Qt::LeftButton);
    QVERIFY(f.transport().continuousOn());
    auto *playlist = NamedWidgets::find<PlaylistBox>(&f, QStringLiteral("Playlist"));
    QCOMPARE(tp.jukeboxPlayer->url(), tones[0]);

    // The timers keep pace with the sound.
    const auto playing = [&](int row) {
        return playlist->selectedIndex() == row && tp.jukeboxPlayer->playState() == MediaPlayer::PlayState::Playing;
    };
    QVERIFY(waitFor([&] { tp.timers->advance(100); return playing(1); }, int(kSeconds * 1000) + 3000));
    QCOMPARE(tp.jukeboxPlayer->url(), tones[1]);
    QCOMPARE(f.model().jukeboxFile(), tones[1]);
    QVERIFY(waitFor([&] { tp.timers->advance(100); return tp.jukeboxPlayer->playState() == MediaPlayer::PlayState::Stopped; },
                    int(kSeconds * 1000) + 3000));
    QTest::qWait(400);

    const MonitorRecording::Sounding heard = recording.sounding(1000, 100);
    QVERIFY2(heard.first >= 0, "nothing was heard");
    QVERIFY2(qAbs(heard.seconds() - 2 * kSeconds) < 0.05,
             qPrintable(QStringLiteral("%1 s, gaps:%2").arg(heard.seconds()).arg(heard.gaps)));
    QVERIFY2(heard.longestQuiet <= 4, qPrintable(QStringLiteral("%1 silent samples").arg(heard.longestQuiet)));
}

QTEST_MAIN(ContinuousEndToEndTest)
#include "continuouse2etest.moc"
