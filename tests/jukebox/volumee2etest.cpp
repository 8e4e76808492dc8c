#include "app/form1.h"
#include "platform/mediaplayer.h"
#include "support/namedwidgets.h"
#include "platform/pulsestreamvolume.h"
#include "monitorpeaks.h"
#include "testmedia.h"
#include "testplatform.h"

#include <QAbstractButton>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include "pactl.h"

#include <QTest>

// Each player's volume is its own: it survives every load, and on the sound server each
// player's stream carries its own level, which a stream-restore module never carries over
// to another player's stream.
class VolumeEndToEndTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void volumeSurvivesTheNextTrackAndStaysWithItsPlayer();
};

namespace {

// The volumes of every playing stream, in PulseAudio's units (65536 is 100 %).
QList<int> streamVolumes()
{
    QList<int> volumes;
    static const QRegularExpression volume(QStringLiteral(R"(^\s*Volume: .*?:\s*(\d+)\s*/)"),
                                           QRegularExpression::MultilineOption);
    auto it = volume.globalMatch(pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")}));
    while (it.hasNext())
        volumes << it.next().captured(1).toInt();
    return volumes;
}

} // namespace

void VolumeEndToEndTest::volumeSurvivesTheNextTrackAndStaysWithItsPlayer()
{
    const QByteArray nullSink = qgetenv("VANTREL_NULL_SINK");
    if (nullSink.isEmpty())
        QSKIP("VANTREL_NULL_SINK is not set: no PulseAudio null sink to play into");
    qputenv("VANTREL_AUDIO_SINK", "pulsesink device=" + nullSink);
    // The usual desktop set-up: the server remembers each program's last stream volume.
    const QString restoreModule = pactl({QStringLiteral("load-module"), QStringLiteral("module-stream-restore")});
    QVERIFY2(!restoreModule.isEmpty(), "module-stream-restore does not load");
    const auto unload = qScopeGuard([&] { pactl({QStringLiteral("unload-module"), restoreModule}); });

    TestPlatform tp;
    QStringList tones;
    for (int hz : {440, 660}) {
        tones << tp.path(QStringLiteral("tone%1.wav").arg(hz));
        QVERIFY(TestMedia::writeWav(tones.last(), 20.0, hz, 2));
    }
    // A pad whose sound is known: a half-scale tone like the others.
    QVERIFY(QFile::remove(tp.path(QStringLiteral("Thunder.mp3"))));
    QVERIFY(TestMedia::encode(tp.path(QStringLiteral("Thunder.mp3")), TestMedia::Format::Mp3, 6.0, 550));
    QFile registry(tp.path(QStringLiteral("Registry.dat")));
    QVERIFY(registry.open(QIODevice::WriteOnly));
    for (const QString &tone : std::as_const(tones))
        registry.write("\"" + tone.toUtf8() + "\"\r\n");
    registry.close();

    MonitorPeaks peaks(nullSink + ".monitor");
    QVERIFY(peaks.start());
    QTRY_VERIFY(peaks.buffers() > 5);

    Form1 f(tp.take());
    QVERIFY(f.startUp());
    f.show();
    tp.effectsPlayer->stop(); // the start-up sound
    QVERIFY(waitFor([&] { return tp.jukeboxPlayer->currentPosition() > 0.3; }));

    const auto heard = [&] {
        QTest::qWait(600); // what was already on its way to the sink
        peaks.take();
        QTest::qWait(700);
        return peaks.takePeak();
    };
    const auto click = [&](const char *name) {
        NamedWidgets::find<QAbstractButton>(&f, QString::fromLatin1(name))->click();
    };
    const auto report = [](int got, int reference) {
        return qPrintable(QStringLiteral("%1 against %2").arg(got).arg(reference));
    };

    const int full = heard();
    QVERIFY2(full > 12000, report(full, 16384));
    for (int i = 0; i < 5; ++i)
        click("Command35"); // VOL-
    QCOMPARE(tp.jukeboxPlayer->volume(), 50);
    // Cubic: half the scale is an eighth of the amplitude.
    const int half = heard();
    QVERIFY2(half > full / 12 && half < full / 6, report(half, full));

    click("Command21"); // NEXT
    QVERIFY(waitFor([&] { return tp.jukeboxPlayer->url() == tones[1] && tp.jukeboxPlayer->currentPosition() > 0.3; }));
    const int next = heard();
    QCOMPARE(tp.jukeboxPlayer->volume(), 50);
    QVERIFY2(next > half * 3 / 4 && next < half * 4 / 3, report(next, half));
    // Cubic: 50 is an eighth of the amplitude, on the server as in the samples.
    const int atHalf = int(PulseStreamVolume::serverVolume(0.125));
    for (int volume : streamVolumes())
        QCOMPARE(volume, atHalf);

    // A pad plays at its own player's 50, not at whatever the jukebox's stream was left at.
    click("Command22"); // STOP
    click("Command55"); // Thunder
    QVERIFY(waitFor([&] { return tp.effectsPlayer->currentPosition() > 0.3; }));
    QCOMPARE(tp.effectsPlayer->volume(), 50);
    const int pad = heard();
    QVERIFY2(pad > half * 3 / 4 && pad < half * 4 / 3, report(pad, half));
    qInfo("peaks: full %d, at 50 %d, next track %d, pad %d", full, half, next, pad);
    const QList<int> volumes = streamVolumes();
    QVERIFY(!volumes.isEmpty());
    for (int volume : volumes)
        QCOMPARE(volume, atHalf);
}

QTEST_MAIN(VolumeEndToEndTest)
#include "volumee2etest.moc"
