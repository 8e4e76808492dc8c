#include "app/form1.h"
#include "controls/slider/slider.h"
#include "platform/mediaplayer.h"
#include "platform/namedwidgets.h"
#include "testmedia.h"
#include "testplatform.h"

#include <QFile>
#include <QTest>
#include <atomic>
#include <gst/gst.h>

namespace {

// Records a PulseAudio source and keeps the loudest sample of each channel since it was
// last asked.
class ChannelPeaks
{
public:
    explicit ChannelPeaks(const QByteArray &device)
    {
        pipeline_ = gst_parse_launch("pulsesrc name=source buffer-time=50000 latency-time=10000 ! audioconvert ! "
                                     "audio/x-raw,format=S16LE,channels=2,layout=interleaved ! "
                                     "fakesink name=sink signal-handoffs=true sync=false",
                                     nullptr);
        if (!pipeline_)
            return;
        GstElement *source = gst_bin_get_by_name(GST_BIN(pipeline_), "source");
        g_object_set(source, "device", device.constData(), nullptr);
        gst_object_unref(source);
        GstElement *sink = gst_bin_get_by_name(GST_BIN(pipeline_), "sink");
        g_signal_connect(sink, "handoff", G_CALLBACK(&ChannelPeaks::onBuffer), this);
        gst_object_unref(sink);
    }
    ~ChannelPeaks()
    {
        if (pipeline_) {
            gst_element_set_state(pipeline_, GST_STATE_NULL);
            gst_object_unref(pipeline_);
        }
    }
    bool start() { return pipeline_ && gst_element_set_state(pipeline_, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE; }
    qint64 buffers() const { return buffers_.load(); }
    // 0..32768 each, and starts over.
    std::pair<int, int> take() { return {left_.exchange(0), right_.exchange(0)}; }

private:
    static void raise(std::atomic<int> &peak, int value)
    {
        int seen = peak.load();
        while (value > seen && !peak.compare_exchange_weak(seen, value)) {
        }
    }
    static void onBuffer(GstElement *, GstBuffer *buffer, GstPad *, gpointer data)
    {
        auto *self = static_cast<ChannelPeaks *>(data);
        GstMapInfo map;
        if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
            return;
        int left = 0, right = 0;
        const auto *samples = reinterpret_cast<const qint16 *>(map.data);
        for (gsize i = 0; i + 1 < map.size / 2; i += 2) {
            left = qMax(left, qAbs(int(samples[i])));
            right = qMax(right, qAbs(int(samples[i + 1])));
        }
        gst_buffer_unmap(buffer, &map);
        raise(self->left_, left);
        raise(self->right_, right);
        ++self->buffers_;
    }

    GstElement *pipeline_ = nullptr;
    std::atomic<int> left_{0};
    std::atomic<int> right_{0};
    std::atomic<qint64> buffers_{0};
};

} // namespace

class BalanceEndToEndTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void balanceMovesTheToneBetweenTheSpeakers();
};

void BalanceEndToEndTest::balanceMovesTheToneBetweenTheSpeakers()
{
    const QByteArray nullSink = qgetenv("VANTREL_NULL_SINK");
    if (nullSink.isEmpty())
        QSKIP("VANTREL_NULL_SINK is not set: no PulseAudio null sink to play into");
    qputenv("VANTREL_AUDIO_SINK", "pulsesink device=" + nullSink);

    TestPlatform tp;
    const QString tone = tp.path(QStringLiteral("tone.wav"));
    QVERIFY(TestMedia::writeWav(tone, 8.0, 440, 2));
    QFile registry(tp.path(QStringLiteral("Registry.dat")));
    QVERIFY(registry.open(QIODevice::WriteOnly));
    registry.write("\"" + tone.toUtf8() + "\"\r\n");
    registry.close();

    gst_init(nullptr, nullptr);
    ChannelPeaks peaks(nullSink + ".monitor");
    QVERIFY(peaks.start());
    QTRY_VERIFY(peaks.buffers() > 5);

    Form1 f(tp.take());
    QVERIFY(f.startUp());
    f.show();
    tp.windowsMediaPlayer1->stop(); // the start-up sound would blur the channels
    QVERIFY(waitFor([&] { return tp.media->currentPosition() > 0.3; }));

    Slider *balance = NamedWidgets::find<Slider>(&f, QStringLiteral("Slider1"));
    const int y = balance->height() / 2;
    // Clicks the slider at x (negative: leaves it) and measures what is heard after it.
    const auto heard = [&](int x) {
        if (x >= 0)
            QTest::mouseClick(balance, Qt::LeftButton, {}, QPoint(x, y));
        QTest::qWait(500); // what was already on its way to the sink
        peaks.take();
        QTest::qWait(700);
        return peaks.take();
    };

    // Untouched, the balance is the player's own: both sides.
    const auto [centreLeft, centreRight] = heard(-1);
    QVERIFY2(centreLeft > 8000 && centreRight > 8000, qPrintable(QStringLiteral("%1 %2").arg(centreLeft).arg(centreRight)));

    const auto [leftLeft, leftRight] = heard(0);
    QCOMPARE(balance->value(), 0);
    QVERIFY2(leftLeft > 8000 && leftRight < leftLeft / 50, qPrintable(QStringLiteral("%1 %2").arg(leftLeft).arg(leftRight)));

    const auto [rightLeft, rightRight] = heard(balance->width() - 1);
    QCOMPARE(balance->value(), 100);
    QVERIFY2(rightRight > 8000 && rightLeft < rightRight / 50, qPrintable(QStringLiteral("%1 %2").arg(rightLeft).arg(rightRight)));
    QCOMPARE(tp.media->playState(), int(MediaPlayer::Playing));
    QVERIFY(tp.dialogs->messages.isEmpty());
}

QTEST_MAIN(BalanceEndToEndTest)
#include "balancee2etest.moc"
