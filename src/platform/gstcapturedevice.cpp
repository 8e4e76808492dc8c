/*
 * Opens a sound input as a GStreamer chain: source, audioconvert, audioresample, a capsfilter
 * fixing native-endian interleaved 16-bit samples at the asked rate and channels, and a fakesink.
 * The fakesink's handoff passes each buffer to the listener on the streaming thread. The pipeline
 * owner starts the chain on its worker and routes errors and silence reports to handle() on the UI
 * thread. A failure after sound has flowed reopens the input on a timer, and opens_ makes such a
 * timer from an earlier open or close drop itself.
 */
#include "platform/gstcapturedevice.h"
#include "platform/gstdevices.h"
#include "platform/gstpipelineowner.h"

#include <QLoggingCategory>
#include <QTimer>
#include <gst/gst.h>

#include <algorithm>

Q_LOGGING_CATEGORY(lcCapture, "vantrel.capture", QtWarningMsg)

namespace {

QString takeError(GError *error)
{
    const QString text = error ? QString::fromUtf8(error->message) : QString();
    if (error)
        g_error_free(error);
    return text;
}

// A value with a space is parsed as a bin whose unlinked pads become ghost pads; otherwise
// pulsesrc gets the value as its device. autoaudiosrc is tried only when no value was given, so a
// named device that pulsesrc cannot serve yields null and a reason, not another input.
GstElement *defaultSource(QString *why)
{
    const QByteArray chosen = qgetenv("VANTREL_CAPTURE_DEVICE").trimmed();
    if (chosen.contains(' ')) {
        GError *error = nullptr;
        GstElement *bin = gst_parse_bin_from_description(chosen.constData(), TRUE, &error);
        const QString text = takeError(error);
        if (!bin && why)
            *why = QStringLiteral("VANTREL_CAPTURE_DEVICE: %1").arg(text);
        return bin;
    }
    GstElement *source = gst_element_factory_make("pulsesrc", nullptr);
    if (source && !chosen.isEmpty())
        g_object_set(source, "device", chosen.constData(), nullptr);
    if (!source && chosen.isEmpty())
        source = gst_element_factory_make("autoaudiosrc", nullptr);
    if (!source && why)
        *why = QStringLiteral("no audio source element (pulsesrc, autoaudiosrc)");
    return source;
}

} // namespace

GstCaptureDevice::GstCaptureDevice()
    : owner_(std::make_unique<GstPipelineOwner>(GST_MESSAGE_ERROR, [this](GstMessage *m) { handle(m); }))
{
}

GstCaptureDevice::~GstCaptureDevice()
{
    close();
    owner_.reset();
    clearDevices();
}

void GstCaptureDevice::clearDevices()
{
    for (GstDevice *d : devices_)
        gst_object_unref(d);
    devices_.clear();
}

QStringList GstCaptureDevice::deviceNames()
{
    clearDevices();
    devices_ = GstDevices::list("Audio/Source");
    QStringList names;
    for (GstDevice *device : devices_) {
        gchar *name = gst_device_get_display_name(device);
        names << QString::fromUtf8(name);
        g_free(name);
    }
    return names;
}

GstElement *GstCaptureDevice::createSource(int device, QString *error) const
{
    // A negative index asks for the default input rather than one from the list.
    if (device < 0)
        return defaultSource(error);
    // devices_ is filled only by deviceNames(), so indices refer to its last listing; before any
    // listing every index of 0 or more fails here.
    if (device >= int(devices_.size())) {
        if (error)
            *error = QStringLiteral("no input %1").arg(device);
        return nullptr;
    }
    GstElement *source = gst_device_create_element(devices_[size_t(device)], nullptr);
    if (!source && error)
        *error = QStringLiteral("input %1 gives no source element").arg(device);
    return source;
}

bool GstCaptureDevice::open(int device, const CaptureFormat &format, Listener *listener,
                            QString *error)
{
    const int sampleRate = format.sampleRate, channels = format.channels;
    // close() bumps opens_, so a retry scheduled before this open does nothing when its timer
    // fires.
    close();
    device_ = device;
    format_ = format;
    QString why;
    GstElement *pipeline = nullptr;
    // Sinking and dropping the pipeline also frees every element already added to it, including
    // the source.
    const auto fail = [&](const QString &text) {
        if (pipeline)
            gst_object_unref(gst_object_ref_sink(pipeline));
        if (error)
            *error = text;
        qCDebug(lcCapture) << "capture did not open:" << text;
        return false;
    };
    if (sampleRate <= 0 || channels <= 0)
        return fail(QStringLiteral("no sound format at %1 Hz, %2 channels").arg(sampleRate).arg(channels));

    GstElement *source = createSource(device, &why);
    if (!source)
        return fail(why);
    // An audio source wakes once a period; the default 10 ms costs several times the CPU
    // of a period as long as the buffers the caller wants.
    if (format.periodUs > 0 && g_object_class_find_property(G_OBJECT_GET_CLASS(source), "latency-time")
        && g_object_class_find_property(G_OBJECT_GET_CLASS(source), "buffer-time")) {
        // Both properties are in microseconds. Example: periodUs 2000 gives latency-time 2 ms and
        // buffer-time 200 ms, the floor; periodUs 100000 gives 100 ms and 400 ms.
        const gint64 period = std::clamp(format.periodUs, 1000, 500000);
        g_object_set(source, "buffer-time", gint64(std::max<gint64>(4 * period, 200000)),
                     "latency-time", period, nullptr);
    }
    pipeline = gst_pipeline_new("capture");
    GstElement *convert = gst_element_factory_make("audioconvert", nullptr);
    GstElement *resample = gst_element_factory_make("audioresample", nullptr);
    GstElement *filter = gst_element_factory_make("capsfilter", nullptr);
    GstElement *sink = gst_element_factory_make("fakesink", nullptr);
    gst_bin_add(GST_BIN(pipeline), source);
    if (!convert || !resample || !filter || !sink) {
        for (GstElement *e : {convert, resample, filter, sink})
            if (e)
                gst_object_unref(gst_object_ref_sink(e));
        return fail(QStringLiteral("audioconvert, audioresample, capsfilter or fakesink is missing"));
    }
    gst_bin_add_many(GST_BIN(pipeline), convert, resample, filter, sink, nullptr);
    GstCaps *caps = gst_caps_new_simple("audio/x-raw", "format", G_TYPE_STRING,
                                        G_BYTE_ORDER == G_LITTLE_ENDIAN ? "S16LE" : "S16BE",
                                        "layout", G_TYPE_STRING, "interleaved",
                                        "rate", G_TYPE_INT, sampleRate,
                                        "channels", G_TYPE_INT, channels, nullptr);
    g_object_set(filter, "caps", caps, nullptr);
    gst_caps_unref(caps);
    // Buffers go to the handoff as soon as they arrive, with no clock sync and no wait for
    // preroll.
    g_object_set(sink, "signal-handoffs", TRUE, "sync", FALSE, "async", FALSE, nullptr);
    if (!gst_element_link_many(source, convert, resample, filter, sink, nullptr))
        return fail(QStringLiteral("the input cannot give %1 Hz, %2 channels").arg(sampleRate).arg(channels));
    g_signal_connect(sink, "handoff", G_CALLBACK(&GstCaptureDevice::onHandoff), this);

    {
        // onHandoff reads listener_ on the streaming thread, so it is set under the same lock.
        std::lock_guard lock(listenerLock_);
        listener_ = listener;
    }
    // Starting may wait on the sound server, and a silent input never ends its wait: the
    // owner starts it on its worker and says so when nothing comes.
    owner_->adopt(pipeline);
    GstPad *input = gst_element_get_static_pad(sink, "sink");
    owner_->expectData(input, kNoSoundMs);
    gst_object_unref(input);
    owner_->setState(GST_STATE_PLAYING);
    // handle() retries a later failure only if delivered_ turned true, so each open starts it at
    // false.
    delivered_ = false;
    open_ = true;
    return true;
}

void GstCaptureDevice::close()
{
    {
        std::lock_guard lock(listenerLock_);
        listener_ = nullptr;
    }
    if (open_)
        owner_->release();
    open_ = false;
    retrying_ = false;
    ++opens_;
}

void GstCaptureDevice::handle(GstMessage *message)
{
    Listener *listener = nullptr;
    {
        std::lock_guard lock(listenerLock_);
        listener = listener_;
    }
    // An application message reports that the sink saw no data in time after expectData() in
    // open(); it only warns, and the input stays open.
    if (message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_APPLICATION) {
        if (listener)
            listener->noSound(QStringLiteral("the input gives no sound"));
        return;
    }
    // A null message, the note that the pipeline would not start, keeps this default reason.
    QString why = QStringLiteral("the input does not start");
    if (message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
        GError *error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        why = takeError(error);
    }
    qCDebug(lcCapture) << "capture failed:" << why;
    // The input is retried only once sound has flowed or a retry is already under way, so an input
    // that never worked fails at once.
    if (listener && (delivered_.load() || retrying_)) {
        // It ran before: the sound server went away, or the device did for a moment. The
        // input stays open for the listener and comes back when it can, as the players do.
        owner_->release();
        retrying_ = true;
        listener->noSound(why);
        // With owner_ as context, the timer cannot fire once owner_ is reset in the destructor.
        // Any close or open in between changes opens_ and cancels this retry.
        QTimer::singleShot(kRetryMs, owner_.get(), [this, listener, opens = opens_] {
            if (opens != opens_)
                return; // closed or opened again since
            QString error;
            // open() begins with close(), which clears retrying_, so the flag is set again after
            // it.
            if (open(device_, format_, listener, &error))
                retrying_ = true; // a failure of this start is retried too
            else
                listener->failed(error);
        });
        return;
    }
    close();
    if (listener)
        listener->failed(why);
}

void GstCaptureDevice::onHandoff(GstElement *, GstBuffer *buffer, GstPad *, void *data)
{
    auto *self = static_cast<GstCaptureDevice *>(data);
    // Set before the listener check, so sound counts as delivered even while no listener is
    // attached.
    self->delivered_ = true;
    std::lock_guard lock(self->listenerLock_);
    GstMapInfo map;
    if (!self->listener_ || !gst_buffer_map(buffer, &map, GST_MAP_READ))
        return;
    self->listener_->captured(reinterpret_cast<const char *>(map.data), qsizetype(map.size));
    gst_buffer_unmap(buffer, &map);
}
