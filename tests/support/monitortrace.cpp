#include "monitortrace.h"

#include <QMutexLocker>
#include <gst/gst.h>

MonitorTrace::MonitorTrace(const QByteArray &device)
{
    gst_init(nullptr, nullptr);
    pipeline_ = gst_parse_launch("pulsesrc name=source buffer-time=20000 latency-time=5000 ! audioconvert ! "
                                 "audio/x-raw,format=S16LE,channels=2,layout=interleaved ! "
                                 "fakesink name=sink signal-handoffs=true sync=false",
                                 nullptr);
    if (!pipeline_)
        return;
    GstElement *source = gst_bin_get_by_name(GST_BIN(pipeline_), "source");
    g_object_set(source, "device", device.constData(), nullptr);
    gst_object_unref(source);
    GstElement *sink = gst_bin_get_by_name(GST_BIN(pipeline_), "sink");
    g_signal_connect(sink, "handoff", G_CALLBACK(&MonitorTrace::onBuffer), this);
    gst_object_unref(sink);
}

MonitorTrace::~MonitorTrace()
{
    if (pipeline_) {
        gst_element_set_state(pipeline_, GST_STATE_NULL);
        gst_object_unref(pipeline_);
    }
}

bool MonitorTrace::start()
{
    return pipeline_ && gst_element_set_state(pipeline_, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE;
}

qint64 MonitorTrace::now()
{
    return g_get_monotonic_time();
}

QList<MonitorTrace::Block> MonitorTrace::blocks(qint64 fromUs, qint64 toUs) const
{
    QMutexLocker locker(&lock_);
    QList<Block> out;
    for (const Block &b : blocks_)
        if (b.atUs >= fromUs && (toUs < 0 || b.atUs <= toUs))
            out << b;
    return out;
}

MonitorTrace::Block MonitorTrace::peaks(qint64 fromUs, qint64 toUs) const
{
    Block loudest{fromUs, 0, 0, 0};
    for (const Block &b : blocks(fromUs, toUs)) {
        loudest.left = qMax(loudest.left, b.left);
        loudest.right = qMax(loudest.right, b.right);
    }
    return loudest;
}

std::optional<MonitorTrace::Block> MonitorTrace::first(qint64 fromUs, const std::function<bool(const Block &)> &test) const
{
    for (const Block &b : blocks(fromUs))
        if (test(b))
            return b;
    return std::nullopt;
}

void MonitorTrace::onBuffer(GstElement *, GstBuffer *buffer, GstPad *, void *data)
{
    auto *self = static_cast<MonitorTrace *>(data);
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
        return;
    Block block{now(), 0, 0, 0};
    const auto *samples = reinterpret_cast<const qint16 *>(map.data);
    int crossings = 0;
    for (gsize i = 0; i + 1 < map.size / 2; i += 2) {
        block.left = qMax(block.left, qAbs(int(samples[i])));
        block.right = qMax(block.right, qAbs(int(samples[i + 1])));
        if (self->lastLeft_ < 0 && samples[i] >= 0)
            ++crossings;
        self->lastLeft_ = samples[i];
    }
    if (map.size >= 4)
        block.hz = crossings * 44100.0 / double(map.size / 4);
    gst_buffer_unmap(buffer, &map);
    QMutexLocker locker(&self->lock_);
    self->blocks_ << block;
}
