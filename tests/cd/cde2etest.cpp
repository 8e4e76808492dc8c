#include "app/form1.h"
#include "platform/gstcddevice.h"
#include "platform/mediaplayer.h"
#include "support/namedwidgets.h"
#include "monitorpeaks.h"
#include "testcdimage.h"
#include "testmedia.h"
#include "testplatform.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QTest>

namespace {

// The real CD player on a disc image, playing into the null sink, the sink's monitor
// listened to, and the main window started as the program starts.
struct CdRig
{
    TestPlatform tp;
    GstCdDevice *cd = nullptr;
    std::unique_ptr<MonitorPeaks> monitor;
    std::unique_ptr<Form1> form;

    static QByteArray nullSink() { return qgetenv("VANTREL_NULL_SINK"); }

    // Anything the start-up should find (Registry.dat) goes into tp.home first.
    bool start(const QList<TestCdImage::Track> &tracks)
    {
        qputenv("VANTREL_AUDIO_SINK", "pulsesink device=" + nullSink());
        const QString image = TestCdImage::write(tp.home.path(), QStringLiteral("disc"), tracks);
        if (image.isEmpty())
            return false;
        tp.cdDrives->all = tp.cdDrives->audio = {image};
        Platform platform = tp.take();
        auto device = std::make_unique<GstCdDevice>();
        cd = device.get();
        platform.cdDevice = std::move(device);

        monitor = std::make_unique<MonitorPeaks>(nullSink() + ".monitor");
        if (!monitor->start() || !waitFor([&] { return monitor->buffers() > 5; }))
            return false;
        form = std::make_unique<Form1>(std::move(platform));
        if (!form->startUp())
            return false;
        form->show();
        tp.effectsPlayer->stop(); // the start-up sound would blur the pitch
        return true;
    }

    void click(const char *name)
    {
        QTest::mouseClick(NamedWidgets::find<QAbstractButton>(form.get(), QString::fromLatin1(name)), Qt::LeftButton);
    }
};

} // namespace

class CdEndToEndTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void secondTrackIsHeardAtItsOwnPitch();
    void jukeboxNextAndBackCloseThePlayingCd();
};

void CdEndToEndTest::secondTrackIsHeardAtItsOwnPitch()
{
    if (CdRig::nullSink().isEmpty())
        QSKIP("VANTREL_NULL_SINK is not set: no PulseAudio null sink to play into");
    CdRig rig;
    QVERIFY(rig.start({{6, 440, {}, {}}, {6, 1000, {}, {}}, {6, 1500, {}, {}}}));
    GstCdDevice *cd = rig.cd;
    MonitorPeaks &monitor = *rig.monitor;
    TestPlatform &tp = rig.tp;
    Form1 &f = *rig.form;
    QVERIFY(waitFor([&] { return cd->mode() == CdDevice::Stopped; }));
    const auto click = [&](const char *name) { rig.click(name); };

    click("MMControl1Next");
    click("MMControl1Play");
    QVERIFY(waitFor([&] { return cd->mode() == CdDevice::Playing && cd->track() == 2; }));
    tp.timers->advance(500);
    QCOMPARE(NamedWidgets::find<QLabel>(&f, QStringLiteral("Label32"))->text(), QStringLiteral("Track: 2"));
    QTest::qWait(600); // what was already on its way to the sink
    monitor.takePeak();
    monitor.takeFrequency();
    QTest::qWait(1500);
    const int peak = monitor.takePeak();
    const double pitch = monitor.takeFrequency();
    QVERIFY2(peak > 4000, qPrintable(QString::number(peak)));
    QVERIFY2(qAbs(pitch - 1000) < 20, qPrintable(QString::number(pitch)));

    click("MMControl1Stop");
    QTest::qWait(600);
    monitor.takePeak();
    QTest::qWait(500);
    QVERIFY2(monitor.takePeak() < 100, "the disc still sounds after Stop");
}

void CdEndToEndTest::jukeboxNextAndBackCloseThePlayingCd()
{
    if (CdRig::nullSink().isEmpty())
        QSKIP("VANTREL_NULL_SINK is not set: no PulseAudio null sink to play into");
    CdRig rig;
    const QStringList tones{rig.tp.path(QStringLiteral("a.wav")), rig.tp.path(QStringLiteral("b.wav"))};
    QVERIFY(TestMedia::writeWav(tones[0], 30, 440));
    QVERIFY(TestMedia::writeWav(tones[1], 30, 660));
    QFile registry(rig.tp.path(QStringLiteral("Registry.dat")));
    QVERIFY(registry.open(QIODevice::WriteOnly));
    for (const QString &tone : tones)
        registry.write("\"" + QFile::encodeName(tone) + "\"\r\n");
    registry.close();
    QVERIFY(rig.start({{30, 1000, {}, {}}}));
    GstCdDevice *cd = rig.cd;
    MonitorPeaks &monitor = *rig.monitor;
    const auto click = [&](const char *name) { rig.click(name); };
    // The pitch heard, once what was on its way to the sink has gone.
    const auto pitch = [&] {
        QTest::qWait(600);
        monitor.takeFrequency();
        monitor.takePeak();
        QTest::qWait(1200);
        return std::make_pair(monitor.takeFrequency(), monitor.takePeak());
    };
    // The CD playing over a stopped jukebox, as a user starts it from the bar.
    const auto playTheCd = [&] {
        click("Command22"); // STOP: the device opens again
        QVERIFY(waitFor([&] { return cd->mode() == CdDevice::Stopped; }));
        click("MMControl1Play");
        QVERIFY(waitFor([&] { return cd->mode() == CdDevice::Playing; }));
        const auto [hz, peak] = pitch();
        QVERIFY2(qAbs(hz - 1000) < 20, qPrintable(QString::number(hz)));
    };

    const struct
    {
        const char *button;
        const char *what;
        double hz; // the entry it plays
    } ways[] = {{"Command21", "NEXT", 660}, {"Command12", "Back", 440}};
    for (const auto &way : ways) {
        playTheCd();
        click(way.button);
        QVERIFY2(waitFor([&] { return cd->mode() == CdDevice::NotOpen; }), way.what);
        const auto [hz, peak] = pitch();
        // One stream: the entry's own pitch and a single tone's level, not the two mixed.
        QVERIFY2(qAbs(hz - way.hz) < 20, qPrintable(QStringLiteral("%1: %2 Hz").arg(way.what).arg(hz)));
        QVERIFY2(peak > 4000 && peak < 20000, qPrintable(QStringLiteral("%1: peak %2").arg(way.what).arg(peak)));
    }
}

QTEST_MAIN(CdEndToEndTest)
#include "cde2etest.moc"
