/*
 * Records a PulseAudio source to a raw 16-bit mono file through a GStreamer pipeline that starts
 * in the constructor. stop() tears the pipeline down, which closes the file. samples() and
 * sounding() stop first and then read the file back, so each one ends the recording. recording()
 * is false once the pipeline is gone or failed to start.
 */
#include "monitorrecording.h"

#include <QFile>
#include <cstring>
#include <gst/gst.h>

MonitorRecording::MonitorRecording(const QByteArray &device, const QString &file) : file_(file)
{
    gst_init(nullptr, nullptr);
    // A long buffer: a busy machine must not make the recording drop what it hears.
    const QByteArray description = "pulsesrc buffer-time=2000000 device=" + device
                                   + " ! audioconvert ! audio/x-raw,format=S16LE,channels=1,rate=44100"
                                     " ! filesink location=\"" + QFile::encodeName(file) + "\"";
    pipeline_ = gst_parse_launch(description.constData(), nullptr);
    // A pipeline that cannot reach PLAYING is dropped at once, so recording() reports false.
    if (pipeline_ && gst_element_set_state(pipeline_, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        stop();
}

MonitorRecording::~MonitorRecording()
{
    stop();
}

void MonitorRecording::stop()
{
    // Guards against a second teardown from samples(), sounding() or the destructor.
    if (!pipeline_)
        return;
    gst_element_set_state(pipeline_, GST_STATE_NULL); // closes the file
    gst_object_unref(pipeline_);
    pipeline_ = nullptr;
}

QList<qint16> MonitorRecording::samples()
{
    stop();
    QFile in(file_);
    QList<qint16> out;
    if (!in.open(QIODevice::ReadOnly))
        return out;
    const QByteArray raw = in.readAll();
    // The file holds raw S16LE with no header, two bytes per sample; a trailing odd byte is left
    // out.
    out.resize(raw.size() / 2);
    std::memcpy(out.data(), raw.constData(), size_t(out.size()) * 2);
    return out;
}

MonitorRecording::Sounding MonitorRecording::sounding(int loud, int quiet)
{
    const QList<qint16> all = samples();
    Sounding s;
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (qAbs(int(all[i])) >= loud) {
            if (s.first < 0)
                s.first = i;
            s.last = i;
        }
    }
    qsizetype run = 0;
    // Runs one step past last so that a quiet run still open at the end is measured. When nothing
    // was loud, first is -1 and the loop does not run.
    for (qsizetype i = s.first; i >= 0 && i <= s.last + 1; ++i) {
        if (i <= s.last && qAbs(int(all[i])) < quiet) {
            ++run;
            continue;
        }
        if (run > 40)
            s.gaps += QStringLiteral(" %1+%2").arg(i - run - s.first).arg(run);
        s.longestQuiet = qMax(s.longestQuiet, run);
        run = 0;
    }
    return s;
}
