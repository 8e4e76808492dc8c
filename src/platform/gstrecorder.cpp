#include "platform/gstrecorder.h"
#include "platform/gstpipelineowner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTimer>
#include <gst/gst.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <future>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcRecorder, "vantrel.recorder", QtWarningMsg)

namespace {

const WmaProfile kWmaProfiles[] = {
    {QStringLiteral("WMA CD quality (128 kb/s, 44 kHz, stereo)"), 128, 44100, 2},
    {QStringLiteral("WMA high quality (192 kb/s, 44 kHz, stereo)"), 192, 44100, 2},
    {QStringLiteral("WMA FM radio quality (64 kb/s, 44 kHz, stereo)"), 64, 44100, 2},
    {QStringLiteral("WMA voice (32 kb/s, 22 kHz, mono)"), 32, 22050, 1},
};

// How much of the input the wave view keeps: a little over what it draws at once.
constexpr int kWaveFrames = 512;
// A take needs no low latency: longer periods wake the source and every element after it
// four times less often than the audio system's 10 ms default.
constexpr gint64 kPeriodUs = 40000;
constexpr gint64 kBufferUs = 400000;
// A stop waits this long for the encoder to write its last frames and headers.
constexpr int kEndTimeoutMs = 5000;

GstElement *make(const char *factory, QString *missing)
{
    GstElement *e = gst_element_factory_make(factory, nullptr);
    if (!e && missing && missing->isEmpty())
        *missing = QString::fromLatin1(factory);
    return e;
}

} // namespace

struct GstRecorder::TakeEnd
{
    std::mutex lock;
    std::condition_variable changed;
    bool ended = false;

    // Waits up to `ms` for the end of the stream; true when it came.
    bool wait(int ms)
    {
        std::unique_lock guard(lock);
        return changed.wait_for(guard, std::chrono::milliseconds(ms), [this] { return ended; });
    }

    // The end of stream on its way into the file sink, after everything the encoders wrote.
    static GstPadProbeReturn seen(GstPad *, GstPadProbeInfo *info, gpointer data)
    {
        if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_EOS) {
            auto *end = static_cast<std::shared_ptr<TakeEnd> *>(data)->get();
            std::lock_guard guard(end->lock);
            end->ended = true;
            end->changed.notify_all();
        }
        return GST_PAD_PROBE_OK;
    }
};

GstRecorder::GstRecorder()
    : owner_(std::make_unique<GstPipelineOwner>(GST_MESSAGE_ERROR | GST_MESSAGE_EOS,
                                                [this](GstMessage *m) { handle(m); }))
{
    waveLeft_.fill(0.f, kWaveFrames);
    waveRight_.fill(0.f, kWaveFrames);
}

GstRecorder::~GstRecorder()
{
    // A take still running when the program ends is finished, not thrown away: the one wait
    // of this class, at the program's end.
    listener_ = nullptr;
    if (running_ && !begun_)
        teardown(); // its part file is still being made: nothing was recorded
    if (running_) {
        if (!stopping_)
            owner_->post([](GstElement *pipeline) { gst_element_send_event(pipeline, gst_event_new_eos()); });
        complete(QString(), true);
    }
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    owner_->then([done] { done->set_value(); });
    finished.wait_for(std::chrono::milliseconds(2 * kEndTimeoutMs));
    owner_.reset();
}

QString GstRecorder::partFile(const QString &target)
{
    const QFileInfo info(target);
    return info.dir().filePath(QStringLiteral(".%1.part").arg(info.fileName()));
}

QStringList GstRecorder::deviceNames()
{
    deviceNames_ = inputs_.deviceNames();
    return deviceNames_;
}

QStringList GstRecorder::inputNames(int device)
{
    // The sound servers report one input per device (a port is chosen in the server's own
    // mixer), so a device is its own only input.
    if (device < 0 || device >= deviceNames_.size())
        return {};
    return {QStringLiteral("Default input")};
}

QVector<WmaProfile> GstRecorder::wmaProfiles() const
{
    return QVector<WmaProfile>(std::begin(kWmaProfiles), std::end(kWmaProfiles));
}

bool GstRecorder::start(const RecordSettings &settings, QString *error)
{
    if (running_ && !stopping_) {
        if (error)
            *error = QStringLiteral("a recording is already running");
        return false;
    }
    // The previous take, stopped a moment ago, is completed first, on the worker.
    if (running_)
        complete(QString(), true);
    settings_ = settings;
    QString why;
    if (settings.outputFile.isEmpty())
        why = QStringLiteral("no file to record to");
    if (!why.isEmpty() || !build(settings, &why)) {
        teardown();
        owner_->then([part = partFile(settings.outputFile)] { QFile::remove(part); });
        if (error)
            *error = why;
        qCDebug(lcRecorder) << "recording did not start:" << why;
        return false;
    }
    return true;
}

bool GstRecorder::build(const RecordSettings &s, QString *why)
{
    int rate = s.sampleRate, channels = s.channels;
    const WmaProfile *profile = nullptr;
    if (s.format == RecordFormat::Wma) {
        if (s.wmaProfile < 0 || s.wmaProfile >= int(std::size(kWmaProfiles))) {
            *why = QStringLiteral("there is no WMA profile %1").arg(s.wmaProfile);
            return false;
        }
        profile = &kWmaProfiles[s.wmaProfile];
        rate = profile->sampleRate;
        channels = profile->channels;
    }
    if (rate <= 0 || channels < 1 || channels > 2) {
        *why = QStringLiteral("no sound format at %1 Hz, %2 channels").arg(rate).arg(channels);
        return false;
    }

    GstElement *source = nullptr;
    if (s.fromSpeaker) {
        source = make("pulsesrc", why);
        if (source)
            g_object_set(source, "device", "@DEFAULT_MONITOR@", nullptr);
    } else {
        if (deviceNames_.isEmpty() && s.device >= 0)
            deviceNames();
        source = inputs_.createSource(s.device, why);
    }
    if (!source) {
        if (why->isEmpty())
            *why = QStringLiteral("the input cannot be opened");
        return false;
    }

    GObjectClass *sourceClass = G_OBJECT_GET_CLASS(source);
    if (g_object_class_find_property(sourceClass, "latency-time") && g_object_class_find_property(sourceClass, "buffer-time"))
        g_object_set(source, "buffer-time", kBufferUs, "latency-time", kPeriodUs, nullptr);

    GstElement *pipeline = gst_pipeline_new("recording");
    owner_->adopt(pipeline); // from here on the owner lets go of it, also on failure
    running_ = true;
    gst_bin_add(GST_BIN(pipeline), source);
    QString missing;
    GstElement *convert = make("audioconvert", &missing);
    GstElement *resample = make("audioresample", &missing);
    GstElement *rawCaps = make("capsfilter", &missing);
    volume_ = make("volume", &missing);
    // soundtouch takes floating-point samples only.
    GstElement *pitchConvert = s.usePitch ? make("audioconvert", &missing) : nullptr;
    pitch_ = s.usePitch ? make("pitch", &missing) : nullptr;
    GstElement *outConvert = make("audioconvert", &missing);
    GstElement *outCaps = nullptr, *encoder = nullptr, *muxer = nullptr;
    switch (s.format) {
    case RecordFormat::Mp3:
        encoder = make("lamemp3enc", &missing);
        muxer = make("capsfilter", &missing); // holds the file at the chosen rate, see below
        break;
    case RecordFormat::Wma:
        encoder = make("avenc_wmav2", &missing);
        muxer = make("asfmux", &missing);
        break;
    case RecordFormat::Wave:
        outCaps = make("capsfilter", &missing);
        encoder = make("wavenc", &missing);
        break;
    }
    GstElement *sink = make("filesink", &missing);
    GstElement *chain[] = {convert, resample, rawCaps, volume_, pitchConvert, pitch_, outConvert, outCaps, encoder, muxer, sink};
    for (GstElement *e : chain)
        if (e)
            gst_bin_add(GST_BIN(pipeline), e);
    if (!missing.isEmpty()) {
        *why = QStringLiteral("the GStreamer element %1 is not installed").arg(missing);
        return false;
    }

    GstCaps *caps = gst_caps_new_simple("audio/x-raw", "format", G_TYPE_STRING, "S16LE", "layout", G_TYPE_STRING,
                                        "interleaved", "rate", G_TYPE_INT, rate, "channels", G_TYPE_INT, channels,
                                        nullptr);
    g_object_set(rawCaps, "caps", caps, nullptr);
    gst_caps_unref(caps);
    g_object_set(volume_, "volume", std::clamp(s.volume, 0.0, 1.0), nullptr);
    if (pitch_)
        g_object_set(pitch_, "pitch", float(pitchRatio(std::clamp(s.pitch, -20, 20))), nullptr);
    switch (s.format) {
    case RecordFormat::Mp3:
        g_object_set(encoder, "target", 1 /* bitrate */, "bitrate", s.bitrateKbps, "cbr", TRUE, nullptr);
        // Left free, the encoder lowers the rate of a low bitrate (8 kb/s gives 8000 Hz).
        if (GstCaps *fixed = gst_caps_new_simple("audio/mpeg", "rate", G_TYPE_INT, rate, nullptr)) {
            g_object_set(muxer, "caps", fixed, nullptr);
            gst_caps_unref(fixed);
        }
        break;
    case RecordFormat::Wma:
        g_object_set(encoder, "bitrate", gint64(profile->bitrateKbps) * 1000, nullptr);
        break;
    case RecordFormat::Wave: {
        GstCaps *wave = gst_caps_new_simple("audio/x-raw", "format", G_TYPE_STRING,
                                            s.bitsPerSample == 8 ? "U8" : "S16LE", nullptr);
        g_object_set(outCaps, "caps", wave, nullptr);
        gst_caps_unref(wave);
        break;
    }
    }
    const QByteArray part = QFile::encodeName(partFile(s.outputFile));
    g_object_set(sink, "location", part.constData(), "async", FALSE, nullptr);

    GstElement *previous = source;
    for (GstElement *e : chain) {
        if (!e)
            continue;
        if (!gst_element_link(previous, e)) {
            *why = e == convert ? QStringLiteral("the input gives no sound the recorder can take")
                                : QStringLiteral("%1 cannot take what %2 gives")
                                      .arg(QString::fromUtf8(GST_ELEMENT_NAME(e)),
                                           QString::fromUtf8(GST_ELEMENT_NAME(previous)));
            return false;
        }
        previous = e;
    }

    rate_ = rate;
    channels_ = channels;
    framesOut_ = 0;
    paused_ = false;
    stopping_ = false;
    ++take_;
    end_ = std::make_shared<TakeEnd>();
    GstPad *raw = gst_element_get_static_pad(volume_, "src");
    gst_pad_add_probe(raw, GST_PAD_PROBE_TYPE_BUFFER, reinterpret_cast<GstPadProbeCallback>(&GstRecorder::onRawBuffer),
                      this, nullptr);
    gst_object_unref(raw);
    GstPad *written = gst_element_get_static_pad(sink, "sink");
    gst_pad_add_probe(written, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, &TakeEnd::seen, new std::shared_ptr<TakeEnd>(end_),
                      [](gpointer data) { delete static_cast<std::shared_ptr<TakeEnd> *>(data); });
    gst_object_unref(written);
    // The part file is made off the UI thread first, on a worker that is never waited for:
    // a folder on a network mount that stopped answering would hold the window, and the
    // exit, in open(). It is made, not truncated (the take before may still be writing it).
    // A folder that is gone or cannot be written refuses the take; a start that fails
    // otherwise comes back as a message, and failed() says so.
    reads_.run<bool>(
        [part] {
            const int fd = ::open(part.constData(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
            if (fd >= 0)
                ::close(fd);
            return fd >= 0;
        },
        [this, take = take_, folder = QFileInfo(s.outputFile).absolutePath()](bool made) {
            if (take != take_ || !running_)
                return;
            if (made) {
                begun_ = true;
                owner_->setState(GST_STATE_PLAYING);
                if (stopping_) // stopped before it began: the end goes after the start
                    owner_->post([](GstElement *pipeline) { gst_element_send_event(pipeline, gst_event_new_eos()); });
            } else // the folder the user chose, not the hidden part file
                refused(take, QStringLiteral("%1 cannot be written").arg(QDir::toNativeSeparators(folder)));
        });
    return true;
}

void GstRecorder::stop()
{
    if (!running_ || stopping_)
        return;
    stopping_ = true;
    paused_ = false;
    owner_->post([](GstElement *pipeline) { gst_element_send_event(pipeline, gst_event_new_eos()); });
    const quint64 take = take_;
    QTimer::singleShot(kEndTimeoutMs, &context_, [this, take] {
        finish(take, QStringLiteral("the recording did not end in time"));
    });
}

void GstRecorder::pause()
{
    if (running_ && !stopping_)
        paused_ = true;
}

void GstRecorder::resume() { paused_ = false; }

void GstRecorder::setVolume(double volume)
{
    settings_.volume = std::clamp(volume, 0.0, 1.0);
    if (volume_)
        g_object_set(volume_, "volume", settings_.volume, nullptr);
}

void GstRecorder::setPitch(int pitch)
{
    settings_.pitch = std::clamp(pitch, -20, 20);
    if (pitch_)
        g_object_set(pitch_, "pitch", float(pitchRatio(settings_.pitch)), nullptr);
}

void GstRecorder::latestWave(QVector<float> &left, QVector<float> &right) const
{
    std::lock_guard lock(waveMutex_);
    left.resize(kWaveFrames);
    right.resize(kWaveFrames);
    for (int i = 0; i < kWaveFrames; ++i) {
        const int from = (waveNext_ + i) % kWaveFrames;
        left[i] = waveLeft_[from];
        right[i] = waveRight_[from];
    }
}

int GstRecorder::onRawBuffer(GstPad *, GstPadProbeInfo *info, void *data)
{
    auto *self = static_cast<GstRecorder *>(data);
    if (self->paused_.load())
        return GST_PAD_PROBE_DROP;
    GstBuffer *buffer = gst_buffer_make_writable(GST_PAD_PROBE_INFO_BUFFER(info));
    GST_PAD_PROBE_INFO_DATA(info) = buffer;
    const int channels = self->channels_;
    const quint64 frames = gst_buffer_get_size(buffer) / (2 * channels);
    // Timestamps count what was kept, so the encoders see no hole where a pause was.
    const quint64 before = self->framesOut_.load();
    GST_BUFFER_PTS(buffer) = gst_util_uint64_scale(before, GST_SECOND, self->rate_);
    GST_BUFFER_DURATION(buffer) = gst_util_uint64_scale(frames, GST_SECOND, self->rate_);
    GST_BUFFER_DTS(buffer) = GST_CLOCK_TIME_NONE;
    self->framesOut_ = before + frames;

    GstMapInfo map;
    if (gst_buffer_map(buffer, &map, GST_MAP_READ)) {
        const auto *samples = reinterpret_cast<const qint16 *>(map.data);
        const int n = int(std::min<quint64>(frames, kWaveFrames));
        const quint64 first = frames - quint64(n);
        std::lock_guard lock(self->waveMutex_);
        for (int i = 0; i < n; ++i) {
            const qint16 *frame = samples + (first + quint64(i)) * quint64(channels);
            self->waveLeft_[self->waveNext_] = frame[0] / 32768.f;
            self->waveRight_[self->waveNext_] = frame[channels - 1] / 32768.f;
            self->waveNext_ = (self->waveNext_ + 1) % kWaveFrames;
        }
        gst_buffer_unmap(buffer, &map);
    }
    return GST_PAD_PROBE_OK;
}

void GstRecorder::handle(GstMessage *message)
{
    const quint64 take = take_;
    if (message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
        finish(take, QString());
        return;
    }
    QString text = QStringLiteral("the recording does not start");
    if (message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
        GError *error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        text = error ? QString::fromUtf8(error->message) : QStringLiteral("the recording failed");
        // The file sink names the hidden part file; the user chose its folder.
        GstElementFactory *from = GST_IS_ELEMENT(GST_MESSAGE_SRC(message))
                                      ? gst_element_get_factory(GST_ELEMENT(GST_MESSAGE_SRC(message))) : nullptr;
        if (from && g_strcmp0(gst_plugin_feature_get_name(from), "filesink") == 0)
            text = QStringLiteral("%1 cannot be written")
                       .arg(QDir::toNativeSeparators(QFileInfo(settings_.outputFile).absolutePath()));
        g_clear_error(&error);
    }
    if (stopping_)
        finish(take, text);
    else
        failed(take, text);
}

void GstRecorder::failed(quint64 take, const QString &why)
{
    if (take != take_ || !running_)
        return;
    qCDebug(lcRecorder) << "recording failed:" << why;
    const QString part = partFile(settings_.outputFile);
    teardown();
    owner_->then([part] { QFile::remove(part); });
    if (listener_)
        listener_->recordingFailed(why);
}

void GstRecorder::refused(quint64 take, const QString &why)
{
    if (take != take_ || !running_)
        return;
    qCDebug(lcRecorder) << "recording did not start:" << why;
    teardown();
    if (listener_)
        listener_->recordingRefused(why);
}

void GstRecorder::finish(quint64 take, const QString &error)
{
    if (take != take_ || !running_ || !stopping_)
        return;
    complete(error, false);
}

void GstRecorder::complete(const QString &error, bool waitForEnd)
{
    const QString target = settings_.outputFile;
    std::shared_ptr<TakeEnd> end = end_;
    if (waitForEnd && end)
        owner_->then([end] { end->wait(kEndTimeoutMs); });
    teardown(); // the pipeline stops on the worker, after the wait
    owner_->then([this, target, error, end, waitForEnd] {
        QString why = error;
        if (waitForEnd && why.isEmpty() && end && !end->wait(0))
            why = QStringLiteral("the recording did not end in time");
        const QString part = partFile(target);
        // rename() replaces the previous take in one step, so there is always a whole file.
        if (why.isEmpty()
            && std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0)
            why = QStringLiteral("%1 cannot be written").arg(QDir::toNativeSeparators(target));
        if (!why.isEmpty())
            QFile::remove(part);
        QMetaObject::invokeMethod(&context_, [this, target, why] {
            if (listener_)
                listener_->recordingFinished(target, why);
        }, Qt::QueuedConnection);
    });
}

void GstRecorder::teardown()
{
    owner_->release();
    running_ = false;
    volume_ = nullptr;
    pitch_ = nullptr;
    stopping_ = false;
    begun_ = false;
    paused_ = false;
    end_.reset();
    ++take_; // whatever the old take still sends is not for the next one
}
