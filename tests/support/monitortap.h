#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <functional>

typedef struct _GstElement GstElement;

// Records a PulseAudio source (a sink's monitor) as 16-bit stereo and hands a summary of
// each buffer to `onBlock` on GStreamer's thread. The short latency asked for also makes
// the sink render in short blocks.
class MonitorTap
{
public:
    struct Block
    {
        int left = 0;  // the loudest sample of each side, 0..32768
        int right = 0;
        qint64 crossings = 0; // upward zero crossings of the left side
        qint64 frames = 0;
    };

    MonitorTap(const QByteArray &device, int bufferUs, int latencyUs, std::function<void(const Block &)> onBlock);
    ~MonitorTap();
    MonitorTap(const MonitorTap &) = delete;
    MonitorTap &operator=(const MonitorTap &) = delete;

    bool start();

private:
    static void onBuffer(GstElement *, struct _GstBuffer *buffer, struct _GstPad *, void *data);

    GstElement *pipeline_ = nullptr;
    std::function<void(const Block &)> onBlock_;
    qint16 lastLeft_ = 0; // GStreamer's thread only
};
