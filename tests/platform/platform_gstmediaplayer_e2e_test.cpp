/*
 * Plays a generated four-second tone through GstMediaPlayer into the PulseAudio null sink named by
 * VANTREL_NULL_SINK, and listens on that sink's monitor with PeakRecorder. The recorder runs its
 * own GStreamer pipeline, whose streaming thread folds each buffer into an atomic peak that the
 * test thread reads and resets with takePeak. The test expects silence before playing, a loud peak
 * while playing, and silence again after stop, and it is skipped when no null sink is named.
 */
#include "platform/gstmediaplayer.h"
#include "support/testmedia.h"

#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <gst/gst.h>

namespace {

// Records a PulseAudio source and keeps the loudest sample since it was last asked.
class PeakRecorder
{
public:
    explicit PeakRecorder(const QByteArray &device)
    {
        // Converting to interleaved signed 16-bit stereo lets onBuffer read samples as qint16, and
        // sync=false hands each buffer over as soon as it is captured.
        pipeline_ = gst_parse_launch("pulsesrc name=source buffer-time=50000 latency-time=10000 ! "
                                     "audioconvert ! audio/x-raw,format=S16LE,channels=2 ! "
                                     "fakesink name=sink signal-handoffs=true sync=false",
                                     nullptr);
        if (!pipeline_)
            return;
        GstElement *source = gst_bin_get_by_name(GST_BIN(pipeline_), "source");
        g_object_set(source, "device", device.constData(), nullptr);
        gst_object_unref(source);
        GstElement *sink = gst_bin_get_by_name(GST_BIN(pipeline_), "sink");
        // The handoff runs on the streaming thread, so peak_ and buffers_ are atomics shared with
        // the test thread.
        g_signal_connect(sink, "handoff", G_CALLBACK(&PeakRecorder::onBuffer), this);
        gst_object_unref(sink);
    }
    ~PeakRecorder()
    {
        if (pipeline_) {
            gst_element_set_state(pipeline_, GST_STATE_NULL);
            gst_object_unref(pipeline_);
        }
    }

    bool start()
    {
        return pipeline_ && gst_element_set_state(pipeline_, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE;
    }
    // 0..32768, and starts over.
    int takePeak() { return peak_.exchange(0); }
    qint64 buffers() const { return buffers_.load(); }

private:
    static void onBuffer(GstElement *, GstBuffer *buffer, GstPad *, gpointer data)
    {
        auto *self = static_cast<PeakRecorder *>(data);
        GstMapInfo map;
        if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
            return;
        int peak = 0;
        const auto *samples = reinterpret_cast<const qint16 *>(map.data);
        // map.size / 2 counts 16-bit samples across both channels, so a 4-byte buffer gives two
        // samples.
        for (gsize i = 0; i < map.size / 2; ++i)
            peak = qMax(peak, qAbs(int(samples[i])));
        gst_buffer_unmap(buffer, &map);
        int seen = self->peak_.load();
        // Raises the stored peak only when this buffer is louder; a failed exchange, for example
        // after takePeak reset it to 0, reloads seen and tries again.
        while (peak > seen && !self->peak_.compare_exchange_weak(seen, peak)) {
        }
        ++self->buffers_;
    }

    GstElement *pipeline_ = nullptr;
    std::atomic<int> peak_{0};
    std::atomic<qint64> buffers_{0};
};

} // namespace

class TestGstMediaPlayerEndToEnd : public QObject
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

        gst_init(nullptr, nullptr);
        PeakRecorder recorder(nullSink + ".monitor");
        QVERIFY(recorder.start());
        // Waits until capture is flowing, then lets 300 ms of real audio in before the quiet
        // check.
        QTRY_VERIFY(recorder.buffers() > 5);
        QTest::qWait(300);
        QVERIFY2(recorder.takePeak() < 100, "the null sink is not quiet before playing");

        GstMediaPlayer player;
        player.setVolume(100);
        player.setUrl(tone);
        QTRY_VERIFY(player.currentPosition() > 0.5);
        QTest::qWait(300);
        // Drops the peak gathered during start-up, so the next reading covers only 500 ms of
        // steady playback.
        recorder.takePeak();
        QTest::qWait(500);
        const int playing = recorder.takePeak();
        QVERIFY2(playing > 8000, qPrintable(QString::number(playing)));
        QCOMPARE(player.playState(), int(MediaPlayer::Playing));

        player.stop();
        // After stop, the first 700 ms are discarded and only the following 400 ms must stay
        // quiet.
        QTest::qWait(700);
        recorder.takePeak();
        QTest::qWait(400);
        const int stopped = recorder.takePeak();
        QVERIFY2(stopped < 100, qPrintable(QString::number(stopped)));
    }
};

QTEST_GUILESS_MAIN(TestGstMediaPlayerEndToEnd)
#include "platform_gstmediaplayer_e2e_test.moc"
