/*
 * Runs a pulsesrc into a fakesink whose handoff signal calls onBuffer() for each buffer, on
 * GStreamer's thread. Each buffer is reduced to a Block that holds the peak of each channel, the
 * upward crossings of the left channel and the frame count, and the Block is passed to onBlock_.
 * start() sets the pipeline playing, and the destructor stops it before the callback can go away.
 */
#include "monitortap.h"

#include <gst/gst.h>

MonitorTap::MonitorTap(const QByteArray &device, int bufferUs, int latencyUs, std::function<void(const Block &)> onBlock)
    : onBlock_(std::move(onBlock))
{
    gst_init(nullptr, nullptr);
    const QByteArray description = "pulsesrc name=source buffer-time=" + QByteArray::number(bufferUs)
                                   + " latency-time=" + QByteArray::number(latencyUs)
                                   + " ! audioconvert ! audio/x-raw,format=S16LE,channels=2,layout=interleaved ! "
                                     "fakesink name=sink signal-handoffs=true sync=false";
    pipeline_ = gst_parse_launch(description.constData(), nullptr);
    // Without a pipeline, start() later returns false and the destructor does nothing.
    if (!pipeline_)
        return;
    GstElement *source = gst_bin_get_by_name(GST_BIN(pipeline_), "source");
    // The device is set as a property rather than in the description text, so its name needs no
    // quoting there.
    g_object_set(source, "device", device.constData(), nullptr);
    gst_object_unref(source);
    GstElement *sink = gst_bin_get_by_name(GST_BIN(pipeline_), "sink");
    // This object is passed as the handler's data, so it must outlive the pipeline; the destructor
    // ensures that.
    g_signal_connect(sink, "handoff", G_CALLBACK(&MonitorTap::onBuffer), this);
    gst_object_unref(sink);
}

MonitorTap::~MonitorTap()
{
    if (pipeline_) {
        gst_element_set_state(pipeline_, GST_STATE_NULL);
        gst_object_unref(pipeline_);
    }
}

bool MonitorTap::start()
{
    // Succeeds also when the state change returns ASYNC, not only SUCCESS.
    return pipeline_ && gst_element_set_state(pipeline_, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE;
}

void MonitorTap::onBuffer(GstElement *, GstBuffer *buffer, GstPad *, void *data)
{
    auto *self = static_cast<MonitorTap *>(data);
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
        return;
    Block block;
    const auto *samples = reinterpret_cast<const qint16 *>(map.data);
    // Each interleaved stereo frame is four bytes: two 16-bit samples.
    block.frames = qint64(map.size / 4);
    // Steps over frames by sample index: i is the left sample and i + 1 the right one.
    for (gsize i = 0; i + 1 < map.size / 2; i += 2) {
        // Taken as int, so the absolute value of -32768 is 32768, hence the range up to 32768.
        block.left = qMax(block.left, qAbs(int(samples[i])));
        block.right = qMax(block.right, qAbs(int(samples[i + 1])));
        // Counts a move from below zero to zero or above. lastLeft_ survives across buffers, so a
        // crossing on a buffer boundary still counts.
        if (self->lastLeft_ < 0 && samples[i] >= 0)
            ++block.crossings;
        self->lastLeft_ = samples[i];
    }
    gst_buffer_unmap(buffer, &map);
    self->onBlock_(block);
}
