/*
 * Runs the VU meter from start to finish against a real PulseAudio server. A null sink named in
 * VANTREL_NULL_SINK is the only thing the meter listens to. Tone plays a sine into that sink for
 * as long as it exists. recordStreams counts the server's record streams, to show when the input
 * is open and when it has closed. The tests move the needles with silence and with the tone, then
 * check that a missing source and a silent source each fail without blocking the UI, and that the
 * server's inputs are listed.
 */
#include "app/form1.h"
#include "capture/waveinrecorder.h"
#include "controls/meter/meter.h"
#include "nullsinkmonitor.h"
#include "platform/designsurface.h"
#include "platform/gstcapturedevice.h"
#include "support/namedwidgets.h"
#include "testplatform.h"
#include "uiwatchdog.h"
#include "dj/djdesk.h"
#include "dj/djpanel.h"
#include "dj/meterinput.h"

#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gst/gst.h>

#include <algorithm>

namespace {

// A sine tone at half of full scale (peak 16384) played into the null sink while it lives.
class Tone
{
public:
    explicit Tone(const QByteArray &sink)
    {
        const QByteArray description = "audiotestsrc wave=sine freq=440 volume=0.5 is-live=true ! "
                                       "audioconvert ! audio/x-raw,channels=2 ! pulsesink device="
                                       + sink;
        // gst_parse_launch returns null when the description cannot be built, and playing()
        // reports that.
        pipeline_ = gst_parse_launch(description.constData(), nullptr);
        if (pipeline_)
            gst_element_set_state(pipeline_, GST_STATE_PLAYING);
    }
    ~Tone()
    {
        if (pipeline_) {
            // The pipeline is set to NULL before the last reference is dropped, so the tone stops
            // and its stream closes.
            gst_element_set_state(pipeline_, GST_STATE_NULL);
            gst_object_unref(pipeline_);
        }
    }
    bool playing() const { return pipeline_ != nullptr; }

private:
    GstElement *pipeline_ = nullptr;
};

// The sound server's record streams: one while something listens to an input.
int recordStreams()
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("source-outputs")});
    // Returns -1 when pactl does not finish within 5 s, so any comparison with a stream count
    // fails.
    if (!pactl.waitForFinished(5000))
        return -1;
    const QList<QByteArray> lines = pactl.readAllStandardOutput().split('\n');
    // Each non-empty line of the short listing is one stream.
    return int(std::count_if(lines.begin(), lines.end(), [](const QByteArray &l) { return !l.trimmed().isEmpty(); }));
}

} // namespace

class MeterEndToEndTest : public QObject
{
    Q_OBJECT

private:
    QByteArray nullSink_;

private Q_SLOTS:
    void init()
    {
        nullSink_ = captureTheNullSinkMonitor();
        if (nullSink_.isEmpty())
            QSKIP("VANTREL_NULL_SINK is not set: no PulseAudio null sink to listen to");
        // init runs before each test, and calling gst_init again is harmless.
        gst_init(nullptr, nullptr);
    }

    void theNeedlesFollowWhatPlaysUntilExit()
    {
        TestPlatform tp;
        Platform platform = tp.take();
        // Replaces the test platform's capture device with the real one, so the meter listens to
        // the server.
        platform.capture = std::make_unique<GstCaptureDevice>();
        Form1 form(std::move(platform));
        Meter &meter = form.meter();
        QCOMPARE(DesignSurface::designRect(&meter), QRect(240, 240, 7680, 1950));
        QCOMPARE(meter.parentWidget()->objectName(), QStringLiteral("Frame9"));
        // No stream may be open before the click, so a stream seen later belongs to the meter.
        QCOMPARE(recordStreams(), 0);

        NamedWidgets::find<QPushButton>(&form, QStringLiteral("Command42"))->click();
        QVERIFY(form.djDesk().meterInput().isListening());
        QVERIFY(waitFor([] { return recordStreams() == 1; })); // the input opens on its worker

        // Silence: the needles at the first point of the table.
        const QPoint rest = MeterStyles::endPoint(*MeterStyles::find(1), 1e-9);
        QVERIFY(waitFor([&] { return meter.updateCounter() == 0 && meter.level(MeterSide::Left) > 0; }));
        QTest::qWait(300);
        QVERIFY2(meter.peak(MeterSide::Left) < 100, qPrintable(QString::number(meter.peak(MeterSide::Left))));
        QCOMPARE(meter.needleEnd(MeterSide::Left), rest);
        QCOMPARE(meter.needleEnd(MeterSide::Right), rest);

        {
            Tone tone(nullSink_);
            QVERIFY(tone.playing());
            QVERIFY(waitFor([&] { return meter.peak(MeterSide::Left) > 8000; }));
            QTest::qWait(400);
            for (const MeterSide side : {MeterSide::Left, MeterSide::Right}) {
                const int peak = meter.peak(side);
                // The allowed deviation is 3% of 16384, which is 491.
                QVERIFY2(qAbs(peak - 16384) < 16384 * 3 / 100, qPrintable(QString::number(peak)));
                QCOMPARE(meter.needleEnd(side), QPoint(62, 22));
            }
        }
        // Once the tone is destroyed, the needles must go back to rest.
        QVERIFY(waitFor([&] { return meter.needleEnd(MeterSide::Left) == rest; }));

        form.stopVuMeter();
        QVERIFY(!form.djDesk().meterInput().isListening());
        QCOMPARE(meter.needleEnd(MeterSide::Left), rest);
        // After stopVuMeter the server's stream must close as well.
        QVERIFY(waitFor([] { return recordStreams() == 0; }));
    }

    // Opening does not wait for the sound server: the failure comes afterwards.
    void aSourceTheServerDoesNotHaveCannotBeOpened()
    {
        qputenv("VANTREL_CAPTURE_DEVICE", "vantrel_no_such_source");
        WaveInRecorder recorder(std::make_unique<GstCaptureDevice>());
        int reports = 0;
        QStringList lost;
        connect(&recorder, &WaveInRecorder::GotData, this, [&] { ++reports; });
        connect(&recorder, &WaveInRecorder::inputLost, this, [&](const QString &why) { lost << why; });
        // If StartRecord accepts the source, the failure must arrive later as inputLost.
        if (recorder.StartRecord(44100, 2))
            QVERIFY(waitFor([&] { return !lost.isEmpty(); }));
        QVERIFY(!recorder.IsRecording());
        QTest::qWait(200);
        // No data may be reported at any point, even 200 ms after the failure.
        QCOMPARE(reports, 0);
        QVERIFY(waitFor([] { return recordStreams() == 0; }));
    }

    // A live input with nothing arriving (a suspended source, a headset in its music
    // profile): the panel is there as soon as the click returns, the needles rest, the meter
    // says why, and it is not closed.
    void aSilentInputHoldsNeitherThePanelNorTheNeedles()
    {
        // Nothing is ever pushed into this appsrc, so the input is open but silent.
        qputenv("VANTREL_CAPTURE_DEVICE", "appsrc is-live=true format=time "
                                          "caps=audio/x-raw,format=S16LE,layout=interleaved,rate=44100,channels=2");
        TestPlatform tp;
        Platform platform = tp.take();
        platform.capture = std::make_unique<GstCaptureDevice>();
        Form1 form(std::move(platform));
        form.show();
        Meter &meter = form.meter();
        const QPoint rest = meter.needleEnd(MeterSide::Left);
        {
            // The watchdog exists only for the duration of the click.
            UiWatchdog watchdog(2, "DJ MIX with an input that gives nothing");
            QTest::mouseClick(NamedWidgets::find<QPushButton>(&form, QStringLiteral("Command42")), Qt::LeftButton);
        }
        QVERIFY(form.djDesk().panel()->isVisible());
        QVERIFY(form.djDesk().meterInput().isListening());
        QVERIFY(!meter.toolTip().startsWith(QStringLiteral("No sound")));
        // Waits up to three times the device's no-sound interval for the message to appear.
        QVERIFY(waitFor([&] { return meter.toolTip().startsWith(QStringLiteral("No sound")); }, 3 * GstCaptureDevice::kNoSoundMs));
        QVERIFY(form.djDesk().meterInput().isListening());
        QCOMPARE(meter.needleEnd(MeterSide::Left), rest);
        form.stopVuMeter();
        // Stopping the meter also clears the no-sound message.
        QVERIFY(!meter.toolTip().startsWith(QStringLiteral("No sound")));
    }

    void theServersInputsAreListed()
    {
        WaveInRecorder recorder(std::make_unique<GstCaptureDevice>());
        const int count = recorder.DeviceCount();
        QVERIFY(count >= 1); // the null sink's monitor at least
        // count is one past the last input, so selecting it must fail and leave the selection at
        // -1.
        QVERIFY(!recorder.SelectDevice(count));
        QCOMPARE(recorder.SelectedDevice(), -1);
        QVERIFY(recorder.SelectDevice(count - 1));
        QVERIFY(!recorder.DeviceName(count - 1).isEmpty());
    }
};

QTEST_MAIN(MeterEndToEndTest)
#include "metere2etest.moc"
