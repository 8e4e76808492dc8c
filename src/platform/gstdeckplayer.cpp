#include "platform/gstdeckplayer.h"

#include "platform/filenames.h"
#include "platform/gstdecoderchoice.h"
#include "platform/gstpipelineowner.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <algorithm>
#include <cmath>
#include <gst/base/gstbasesink.h>
#include <gst/fft/gstfftf32.h>
#include <gst/gst.h>
#include <unistd.h>
#include <utility>

namespace {

Q_LOGGING_CATEGORY(lcDeck, "vantrel.deck", QtWarningMsg)

constexpr const char *kMixCaps = "audio/x-raw,format=F32LE,layout=interleaved,channels=2,rate=44100";

} // namespace

struct GstDeckPlayer::Segment
{
    GstSegment segment;
    Segment() { gst_segment_init(&segment, GST_FORMAT_TIME); }
};

struct GstDeckHooks
{
    // uridecodebin's decoded sound, on a streaming thread: the first audio pad feeds the chain.
    static void padAdded(GstElement *, GstPad *pad, gpointer data)
    {
        auto *convert = static_cast<GstElement *>(data);
        GstCaps *caps = gst_pad_get_current_caps(pad);
        if (!caps)
            caps = gst_pad_query_caps(pad, nullptr);
        const bool audio = caps && gst_caps_get_size(caps) > 0
                           && g_str_has_prefix(gst_structure_get_name(gst_caps_get_structure(caps, 0)), "audio/");
        if (caps)
            gst_caps_unref(caps);
        if (!audio)
            return;
        GstPad *input = gst_element_get_static_pad(convert, "sink");
        if (!gst_pad_is_linked(input))
            gst_pad_link(pad, input);
        gst_object_unref(input);
    }

    // Every mixed buffer and event on its way to the output: keep the samples, averaged to
    // mono, with the running time they will be heard at (plus the sink's latency).
    static GstPadProbeReturn samples(GstPad *, GstPadProbeInfo *info, gpointer data)
    {
        auto *self = static_cast<GstDeckPlayer *>(data);
        if (info->type & (GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM | GST_PAD_PROBE_TYPE_EVENT_FLUSH)) {
            GstEvent *event = GST_PAD_PROBE_INFO_EVENT(info);
            QMutexLocker lock(&self->samplesLock_);
            if (GST_EVENT_TYPE(event) == GST_EVENT_SEGMENT) {
                const GstSegment *segment = nullptr;
                gst_event_parse_segment(event, &segment);
                gst_segment_copy_into(segment, &self->segment_->segment);
            } else if (GST_EVENT_TYPE(event) == GST_EVENT_FLUSH_STOP) {
                // A flushing seek starts the running time over.
                self->ringFill_ = 0;
                self->ringEnd_ = GST_CLOCK_TIME_NONE;
            }
            return GST_PAD_PROBE_OK;
        }
        GstBuffer *buffer = GST_PAD_PROBE_INFO_BUFFER(info);
        GstMapInfo map;
        if (!buffer || !gst_buffer_map(buffer, &map, GST_MAP_READ))
            return GST_PAD_PROBE_OK;
        const auto *frames = reinterpret_cast<const float *>(map.data);
        const int count = int(map.size / (2 * sizeof(float)));
        const int first = std::max(0, count - GstDeckPlayer::kRingFrames);
        {
            QMutexLocker lock(&self->samplesLock_);
            const GstClockTime start = GST_BUFFER_PTS_IS_VALID(buffer)
                                           ? gst_segment_to_running_time(&self->segment_->segment, GST_FORMAT_TIME,
                                                                         GST_BUFFER_PTS(buffer))
                                           : GST_CLOCK_TIME_NONE;
            // A jump in time (a new stream, a lost stretch) leaves nothing to line up with.
            constexpr GstClockTime kSlack = 2 * GST_MSECOND;
            if (!GST_CLOCK_TIME_IS_VALID(start) || !GST_CLOCK_TIME_IS_VALID(self->ringEnd_)
                || start + kSlack < self->ringEnd_ || start > self->ringEnd_ + kSlack)
                self->ringFill_ = 0;
            for (int i = first; i < count; ++i) {
                self->ring_[self->ringAt_] = 0.5f * (frames[2 * i] + frames[2 * i + 1]);
                self->ringAt_ = (self->ringAt_ + 1) % GstDeckPlayer::kRingFrames;
            }
            self->ringFill_ = std::min(GstDeckPlayer::kRingFrames, self->ringFill_ + (count - first));
            self->ringEnd_ = GST_CLOCK_TIME_IS_VALID(start)
                                 ? start + gst_util_uint64_scale_int(GstClockTime(count), GST_SECOND, GstDeckPlayer::kRate)
                                 : GST_CLOCK_TIME_NONE;
        }
        gst_buffer_unmap(buffer, &map);
        return GST_PAD_PROBE_OK;
    }
};

namespace {

constexpr quint32 kKept = GST_MESSAGE_EOS | GST_MESSAGE_ERROR | GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_SEGMENT_DONE
                          | GST_MESSAGE_DURATION_CHANGED;
constexpr int kLoop = GST_SEEK_FLAG_SEGMENT;
constexpr int kLoopFrom = GST_SEEK_FLAG_SEGMENT | GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE;

} // namespace

GstDeckPlayer::GstDeckPlayer(const QByteArray &role, QObject *parent)
    : QObject(parent), owner_(kKept, [this](GstMessage *message) { handle(message); }),
      output_(role, GstAudioOutput::Panning::Off), segment_(std::make_unique<Segment>())
{
    retry_.setSingleShot(true);
    retry_.setInterval(kRetryMs);
    connect(&retry_, &QTimer::timeout, this, &GstDeckPlayer::recover);
    fft_ = gst_fft_f32_new(kFftSize, FALSE);
}

GstDeckPlayer::~GstDeckPlayer()
{
    free();
    gst_fft_f32_free(fft_);
}

bool GstDeckPlayer::load(const QString &path)
{
    free();
    // The cheap checks first, so a missing or unreadable file is refused on the spot as the
    // deck expects; a file that opens but does not decode is found out by the pipeline.
    const QByteArray file = FileNames::encode(QFileInfo(path).absoluteFilePath()); // byte for byte
    if (path.isEmpty() || !FileNames::isRegularFile(file) || ::access(file.constData(), R_OK) != 0)
        return false;

    GError *error = nullptr;
    gchar *uri = gst_filename_to_uri(file.constData(), &error);
    if (!uri) {
        g_clear_error(&error);
        return false;
    }
    GstElement *pipeline = gst_pipeline_new(nullptr);
    GstElement *decode = gst_element_factory_make("uridecodebin", nullptr);
    GstElement *convert = gst_element_factory_make("audioconvert", nullptr);
    GstElement *resample = gst_element_factory_make("audioresample", nullptr);
    GstElement *mix = gst_element_factory_make("capsfilter", nullptr);
    GstElement *tail = output_.makeTail();
    GstElement *parts[] = {decode, convert, resample, mix, tail};
    if (!pipeline || std::any_of(std::begin(parts), std::end(parts), [](GstElement *e) { return !e; })) {
        qCWarning(lcDeck) << "a GStreamer element of the deck is missing";
        for (GstElement *e : parts)
            if (e)
                gst_object_unref(gst_object_ref_sink(e));
        if (pipeline)
            gst_object_unref(gst_object_ref_sink(pipeline));
        g_free(uri);
        return false;
    }
    GstDecoderChoice::attach(decode);
    g_object_set(decode, "uri", uri, nullptr);
    g_free(uri);
    GstCaps *caps = gst_caps_from_string(kMixCaps);
    g_object_set(mix, "caps", caps, nullptr);
    gst_caps_unref(caps);
    gst_bin_add_many(GST_BIN(pipeline), decode, convert, resample, mix, tail, nullptr);
    if (!gst_element_link_many(convert, resample, mix, tail, nullptr)) {
        qCWarning(lcDeck) << "cannot link the deck's chain";
        gst_object_unref(gst_object_ref_sink(pipeline));
        return false;
    }
    g_signal_connect(decode, "pad-added", G_CALLBACK(&GstDeckHooks::padAdded), convert);
    GstPad *tap = gst_element_get_static_pad(mix, "src");
    gst_pad_add_probe(tap,
                      GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM
                                      | GST_PAD_PROBE_TYPE_EVENT_FLUSH),
                      &GstDeckHooks::samples, this, nullptr);
    gst_object_unref(tap);

    owner_.adopt(pipeline);
    path_ = path;
    applyVolume();
    // Opening the file may wait: the owner's worker does it, and a failure comes back.
    owner_.setState(GST_STATE_PAUSED);
    return true;
}

void GstDeckPlayer::recover()
{
    if (!lost_)
        return;
    const Lost lost = *lost_;
    const QString path = path_;
    if (!load(path))
        return; // the file is gone
    // From here the stream answers for itself; another loss of the output starts over.
    length_ = lost.length;
    seek(lost.at);
    if (lost.playing)
        play();
}

bool GstDeckPlayer::hasStream() const
{
    return owner_.pipeline() != nullptr || lost_;
}

bool GstDeckPlayer::play()
{
    if (lost_) {
        lost_->playing = true;
        return true;
    }
    if (!owner_.pipeline())
        return false;
    wantPlaying_ = true;
    // Before the first segment is set up the stream starts once it is (see handle()).
    if (segmentStarted_)
        owner_.setState(GST_STATE_PLAYING);
    return true;
}

void GstDeckPlayer::pause()
{
    wantPlaying_ = false;
    if (lost_)
        lost_->playing = false;
    if (owner_.pipeline())
        owner_.setState(GST_STATE_PAUSED);
}

void GstDeckPlayer::resume()
{
    play();
}

void GstDeckPlayer::setVolume(int volume)
{
    volumePercent_ = std::clamp(volume, 0, 100);
    applyVolume();
}

void GstDeckPlayer::applyVolume()
{
    // Straight percentages: the cross-fader's law is a straight line in them. At exactly 0
    // a volume element sends gaps instead of sound, and the sink then answers the next fader
    // move seconds late; -80 dB is as silent to the ear and keeps the stream flowing.
    constexpr double kQuietest = 0.0001;
    const double gain = std::max(volumePercent_ / 100.0, kQuietest);
    output_.setGains({gain, gain});
}

std::optional<double> GstDeckPlayer::position() const
{
    if (lost_)
        return lost_->at;
    GstElement *pipeline = owner_.pipeline();
    if (!pipeline)
        return std::nullopt;
    // While a seek waits or runs, the position is where it goes.
    if (const std::optional<double> target = owner_.seekTarget())
        return target;
    if (!owner_.settled())
        return 0.0;
    gint64 ns = 0;
    if (!gst_element_query_position(pipeline, GST_FORMAT_TIME, &ns) || ns < 0)
        return std::nullopt;
    return double(ns) / GST_SECOND;
}

std::optional<double> GstDeckPlayer::length() const
{
    if (lost_)
        return lost_->length;
    GstElement *pipeline = owner_.pipeline();
    if (!pipeline)
        return std::nullopt;
    // Some streams (MP3 without a header of lengths) know theirs only a while after preroll.
    gint64 ns = 0;
    if (!length_ && segmentStarted_ && gst_element_query_duration(pipeline, GST_FORMAT_TIME, &ns) && ns > 0)
        return double(ns) / GST_SECOND;
    return length_;
}

void GstDeckPlayer::seek(double seconds)
{
    if (!std::isfinite(seconds))
        return;
    seconds = std::max(0.0, seconds);
    if (lost_)
        lost_->at = seconds;
    // Before the stream has prerolled, or while another seek runs, it waits its turn.
    owner_.seek(seconds, kLoopFrom);
}

std::optional<quint64> GstDeckPlayer::heardRunningTime() const
{
    GstElement *pipeline = owner_.pipeline();
    GstElement *sink = output_.sink();
    if (!pipeline || !sink || !GST_IS_BASE_SINK(sink))
        return std::nullopt;
    GstState state = GST_STATE_NULL;
    gst_element_get_state(pipeline, &state, nullptr, 0);
    GstClockTime now = 0;
    if (state == GST_STATE_PLAYING) {
        GstClock *clock = gst_element_get_clock(pipeline);
        if (!clock)
            return std::nullopt;
        const GstClockTime time = gst_clock_get_time(clock);
        gst_object_unref(clock);
        const GstClockTime base = gst_element_get_base_time(pipeline);
        now = time > base ? time - base : 0;
    } else {
        now = gst_element_get_start_time(pipeline); // where it paused
        if (!GST_CLOCK_TIME_IS_VALID(now))
            return std::nullopt;
    }
    // A sample of running time t is heard when the clock's running time is t + latency.
    const GstClockTime latency = gst_base_sink_get_latency(GST_BASE_SINK(sink));
    return now > latency ? now - latency : 0;
}

bool GstDeckPlayer::spectrum(Spectrum &out)
{
    if (!owner_.pipeline() || !fft_)
        return false;
    const std::optional<quint64> heard = heardRunningTime();
    std::array<float, kFftSize> samples{};
    {
        QMutexLocker lock(&samplesLock_);
        // How far behind the newest sample the one heard now is; the newest when unknown.
        qint64 behind = 0;
        if (heard && GST_CLOCK_TIME_IS_VALID(ringEnd_) && *heard < ringEnd_)
            behind = qint64(gst_util_uint64_scale_int(ringEnd_ - *heard, kRate, GST_SECOND));
        behind = std::clamp<qint64>(behind, 0, std::max(0, ringFill_ - kFftSize));
        // Oldest first; a ring not yet full is zero in front.
        for (int i = 0; i < kFftSize; ++i) {
            const qint64 age = behind + kFftSize - i; // frames back from the newest, >= 1
            samples[i] = age <= ringFill_ ? ring_[(ringAt_ - age % kRingFrames + kRingFrames) % kRingFrames] : 0.0f;
        }
    }
    // A Hann window sums to N/2, and a real sine of amplitude A puts half of itself in its
    // positive bin: |X| = A * N / 4 there. Scaling by 4 / N makes a full-scale sine read
    // about 1 at its bin, as the strips expect.
    gst_fft_f32_window(fft_, samples.data(), GST_FFT_WINDOW_HANN);
    std::array<GstFFTF32Complex, kFftSize / 2 + 1> bins;
    gst_fft_f32_fft(fft_, samples.data(), bins.data());
    constexpr float kScale = 4.0f / kFftSize;
    for (int k = 0; k < kSpectrumBins; ++k)
        out[k] = std::hypot(bins[k].r, bins[k].i) * kScale;
    return true;
}

void GstDeckPlayer::free()
{
    lost_.reset();
    retry_.stop();
    path_.clear();
    if (GstElement *pipeline = owner_.pipeline()) {
        // Silent at once: the flush ends what the sink holds and drops what comes after, and
        // the owner's worker then stops the pipeline without the UI thread waiting for it.
        gst_element_send_event(pipeline, gst_event_new_flush_start());
    }
    owner_.release();
    wantPlaying_ = false;
    segmentStarted_ = false;
    length_.reset();
    QMutexLocker lock(&samplesLock_);
    ringAt_ = 0;
    ringFill_ = 0;
    ringEnd_ = GST_CLOCK_TIME_NONE;
}

void GstDeckPlayer::handle(GstMessage *message)
{
    if (!message) {
        free(); // it would not start: as if it never opened
        return;
    }
    GstElement *pipeline = owner_.pipeline();
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ERROR: {
        GError *error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        qCDebug(lcDeck) << (error ? error->message : "");
        g_clear_error(&error);
        // The output went away (the sound server restarted): the track comes back where it
        // was once it can, as the jukebox's does. Any other failure ends the stream.
        GstObject *source = GST_MESSAGE_SRC(message);
        if (source && GST_IS_ELEMENT(source) && GST_OBJECT_FLAG_IS_SET(source, GST_ELEMENT_FLAG_SINK)
            && !path_.isEmpty()) {
            const Lost lost{position().value_or(0.0), wantPlaying_ || (lost_ && lost_->playing), length_};
            const QString path = path_;
            free();
            path_ = path;
            lost_ = lost;
            retry_.start();
            break;
        }
        free(); // the stream is gone, as if it never opened
        break;
    }
    case GST_MESSAGE_ASYNC_DONE:
        if (!length_) {
            gint64 ns = 0;
            if (gst_element_query_duration(pipeline, GST_FORMAT_TIME, &ns) && ns > 0)
                length_ = double(ns) / GST_SECOND;
        }
        if (!segmentStarted_) {
            // Prerolled for the first time: playback becomes a looping segment. A seek asked
            // before is already on its way as one; else the loop starts at the start.
            segmentStarted_ = true;
            if (!owner_.seekTarget()) {
                owner_.seek(0.0, kLoopFrom);
                break;
            }
        }
        if (owner_.settled() && wantPlaying_)
            owner_.setState(GST_STATE_PLAYING);
        break;
    case GST_MESSAGE_SEGMENT_DONE:
        owner_.seek(0.0, kLoop);
        break;
    case GST_MESSAGE_EOS:
        // A stream that refused the looping segment plays once; this sends it back.
        owner_.seek(0.0, kLoopFrom);
        break;
    case GST_MESSAGE_DURATION_CHANGED:
        length_.reset();
        break;
    default:
        break;
    }
}
