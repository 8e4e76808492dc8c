#pragma once

#include <QByteArray>
#include <QString>

typedef struct _GstElement GstElement;

// What a recorded file holds, decoded with GStreamer at its own rate and channel count.
struct RecordedTake
{
    bool decoded = false;
    QString container;     // the demuxer's or parser's caps name ("audio/mpeg", "audio/x-wav", ...)
    int sampleRate = 0;
    int channels = 0;
    qint64 frames = 0;
    int peak = 0;          // 0..32768, over all channels
    // Of a tone on the first channel, from its cycles (upward zero crossings): the typical
    // cycle's length and loudest sample, so a dropout of the sound server counts for little.
    double frequency = 0;
    int level = 0;         // 0..32768
    double seconds() const { return sampleRate > 0 ? double(frames) / sampleRate : 0; }

    static RecordedTake decode(const QString &path);
};

// A sine tone played into a PulseAudio sink (the null sink) for as long as it lives.
class SinkTone
{
public:
    SinkTone(const QByteArray &sink, double freqHz = 440);
    ~SinkTone();
    SinkTone(const SinkTone &) = delete;
    SinkTone &operator=(const SinkTone &) = delete;
    bool playing() const { return pipeline_ != nullptr; }

private:
    GstElement *pipeline_ = nullptr;
};
