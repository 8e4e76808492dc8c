/*
 * Decodes an audio file with GStreamer into 16-bit samples pulled from an appsink. While decoding,
 * it measures the peak, the frame count, the pitch and the typical cycle level of the first
 * channel. It also reads the container type from the decoder's type finder. SinkTone plays a sine
 * into a PulseAudio sink for as long as the object lives.
 */
#include "recordedtake.h"

#include <QFile>
#include <gst/gst.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

RecordedTake RecordedTake::decode(const QString &path)
{
    RecordedTake take;
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    // A missing file or a pipeline that fails to parse returns take as it was default-built.
    if (!QFile::exists(path))
        return take;
    gchar *uri = gst_filename_to_uri(QFile::encodeName(path).constData(), nullptr);
    const QByteArray description = QByteArray("uridecodebin name=d uri=\"") + uri
                                   + "\" ! audioconvert ! audio/x-raw,format=S16LE,layout=interleaved ! "
                                     "appsink name=out sync=false";
    g_free(uri);
    GstElement *pipeline = gst_parse_launch(description.constData(), nullptr);
    if (!pipeline)
        return take;
    GstElement *out = gst_bin_get_by_name(GST_BIN(pipeline), "out");
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    // Upward crossings through a band around zero, so that dither in silence counts for
    // nothing; the tone's pitch is measured between the first and the last of them.
    constexpr int kBand = 1000;
    qint64 lastCrossing = -1;
    int cycleMax = 0;
    std::vector<qint64> periods;
    std::vector<int> cycleMaxima;
    bool below = false;
    for (;;) {
        GstSample *sample = nullptr;
        // Waits up to ten seconds for each sample. A null sample ends the loop, whether from end
        // of stream, an error or a timeout.
        g_signal_emit_by_name(out, "try-pull-sample", GstClockTime(10 * GST_SECOND), &sample);
        if (!sample)
            break;
        // Rate and channel count are taken from the first sample's caps only.
        if (take.sampleRate == 0) {
            const GstStructure *s = gst_caps_get_structure(gst_sample_get_caps(sample), 0);
            gst_structure_get_int(s, "rate", &take.sampleRate);
            gst_structure_get_int(s, "channels", &take.channels);
        }
        GstBuffer *buffer = gst_sample_get_buffer(sample);
        GstMapInfo map;
        // Without a channel count, buffers are skipped, so no frames are counted.
        if (take.channels > 0 && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
            const auto *v = reinterpret_cast<const qint16 *>(map.data);
            const qint64 frames = qint64(map.size) / (2 * take.channels);
            for (qint64 i = 0; i < frames * take.channels; ++i)
                take.peak = std::max(take.peak, std::abs(int(v[i])));
            for (qint64 f = 0; f < frames; ++f) {
                const qint16 now = v[f * take.channels];
                cycleMax = std::max(cycleMax, std::abs(int(now)));
                // A crossing needs a sample under -1000 and then one over +1000, so small noise
                // near zero never counts.
                if (now < -kBand) {
                    below = true;
                } else if (below && now > kBand) {
                    below = false;
                    const qint64 at = take.frames + f;
                    // The first crossing only starts the first cycle. Each later crossing closes a
                    // period, measured in frames since the last crossing, and records the cycle's
                    // peak.
                    if (lastCrossing >= 0) {
                        periods.push_back(at - lastCrossing);
                        cycleMaxima.push_back(cycleMax);
                    }
                    cycleMax = 0;
                    lastCrossing = at;
                }
            }
            take.frames += frames;
            gst_buffer_unmap(buffer, &map);
        }
        gst_sample_unref(sample);
    }
    GstBus *bus = gst_element_get_bus(pipeline);
    GstMessage *error = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR);
    // Counts as decoded only when the bus holds no error message and at least one frame arrived.
    take.decoded = !error && take.frames > 0;
    if (error)
        gst_message_unref(error);
    gst_object_unref(bus);
    // The type finder names the file's format.
    GstElement *decode = gst_bin_get_by_name(GST_BIN(pipeline), "d");
    GstIterator *it = gst_bin_iterate_recurse(GST_BIN(decode));
    GValue item = G_VALUE_INIT;
    while (gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
        auto *e = GST_ELEMENT(g_value_get_object(&item));
        GstElementFactory *f = gst_element_get_factory(e);
        // The type finder's caps name the format it detected. With several type finders, the last
        // one found wins.
        if (f && g_str_has_prefix(GST_OBJECT_NAME(f), "typefind")) {
            GstCaps *caps = nullptr;
            g_object_get(e, "caps", &caps, nullptr);
            if (caps) {
                take.container = QString::fromUtf8(gst_structure_get_name(gst_caps_get_structure(caps, 0)));
                gst_caps_unref(caps);
            }
        }
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(it);
    gst_object_unref(decode);
    // The appsink and the decoder were fetched by name, which gave references of their own; each
    // one is released along with the pipeline.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(out);
    gst_object_unref(pipeline);
    if (!periods.empty()) {
        std::vector<qint64> sorted = periods;
        // Takes the upper median; a copy is sorted so that periods keeps its order for the mean
        // below.
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        const double median = double(sorted[sorted.size() / 2]);
        // The mean of the typical cycles: finer than whole samples.
        double sum = 0;
        int typical = 0;
        for (const qint64 p : periods)
            if (std::abs(p - median) <= median / 4 + 1) {
                sum += double(p);
                ++typical;
            }
        // For example, at 44100 Hz, periods 100, 100, 101, 100 and 300 give median 100 and
        // tolerance 26. Four periods are typical with a sum of 401, which gives about 439.9 Hz.
        take.frequency = take.sampleRate * typical / sum;
        std::nth_element(cycleMaxima.begin(), cycleMaxima.begin() + cycleMaxima.size() / 2, cycleMaxima.end());
        // The level is the median of per-cycle peaks, so a single click does not set it.
        take.level = cycleMaxima[cycleMaxima.size() / 2];
    }
    return take;
}

SinkTone::SinkTone(const QByteArray &sink, double freqHz)
{
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    // A live sine at half volume, converted to stereo for the sink.
    const QByteArray description = "audiotestsrc wave=sine freq=" + QByteArray::number(freqHz)
                                   + " volume=0.5 is-live=true ! audioconvert ! audio/x-raw,channels=2 ! "
                                     "pulsesink device="
                                   + sink;
    pipeline_ = gst_parse_launch(description.constData(), nullptr);
    // If parsing fails, nothing plays, and the destructor has nothing to release.
    if (pipeline_)
        gst_element_set_state(pipeline_, GST_STATE_PLAYING);
}

SinkTone::~SinkTone()
{
    if (pipeline_) {
        gst_element_set_state(pipeline_, GST_STATE_NULL);
        gst_object_unref(pipeline_);
    }
}
