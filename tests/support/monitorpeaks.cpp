#include "monitorpeaks.h"

#include <QtGlobal>
#include <gst/gst.h>

namespace {

void raise(std::atomic<int> &peak, int value)
{
    int seen = peak.load();
    while (value > seen && !peak.compare_exchange_weak(seen, value)) {
    }
}

} // namespace

MonitorPeaks::MonitorPeaks(const QByteArray &device)
{
    gst_init(nullptr, nullptr);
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
    g_signal_connect(sink, "handoff", G_CALLBACK(&MonitorPeaks::onBuffer), this);
    gst_object_unref(sink);
}

MonitorPeaks::~MonitorPeaks()
{
    if (pipeline_) {
        gst_element_set_state(pipeline_, GST_STATE_NULL);
        gst_object_unref(pipeline_);
    }
}

bool MonitorPeaks::start()
{
    return pipeline_ && gst_element_set_state(pipeline_, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE;
}

int MonitorPeaks::takePeak()
{
    const auto [left, right] = take();
    return qMax(left, right);
}

double MonitorPeaks::takeFrequency()
{
    const qint64 frames = frames_.exchange(0);
    const qint64 crossings = crossings_.exchange(0);
    return frames > 0 ? crossings * 44100.0 / frames : 0;
}

void MonitorPeaks::onBuffer(GstElement *, GstBuffer *buffer, GstPad *, void *data)
{
    auto *self = static_cast<MonitorPeaks *>(data);
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
        return;
    int left = 0, right = 0;
    qint64 crossings = 0;
    const auto *samples = reinterpret_cast<const qint16 *>(map.data);
    const gsize frames = map.size / 4;
    for (gsize i = 0; i + 1 < map.size / 2; i += 2) {
        left = qMax(left, qAbs(int(samples[i])));
        right = qMax(right, qAbs(int(samples[i + 1])));
        if (self->lastLeft_ < 0 && samples[i] >= 0)
            ++crossings;
        self->lastLeft_ = samples[i];
    }
    self->crossings_ += crossings;
    self->frames_ += qint64(frames);
    gst_buffer_unmap(buffer, &map);
    raise(self->left_, left);
    raise(self->right_, right);
    ++self->buffers_;
}
