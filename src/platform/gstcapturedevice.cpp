#include "platform/gstcapturedevice.h"
#include "platform/gstpipelinerelease.h"

#include <QLoggingCategory>
#include <gst/gst.h>

#include <algorithm>
#include <chrono>

Q_LOGGING_CATEGORY(lcCapture, "vantrel.capture", QtWarningMsg)

namespace {

// A live source either delivers within a few periods or reports an error; a device that
// does neither this long is taken as one that cannot be opened. A busy sound server was
// seen to take over two seconds for its first buffer.
constexpr auto kOpenTimeout = std::chrono::milliseconds(5000);

QString takeError(GError *error)
{
    const QString text = error ? QString::fromUtf8(error->message) : QString();
    if (error)
        g_error_free(error);
    return text;
}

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
{
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
}

GstCaptureDevice::~GstCaptureDevice()
{
    close();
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
    GstDeviceMonitor *monitor = gst_device_monitor_new();
    gst_device_monitor_add_filter(monitor, "Audio/Source", nullptr);
    // Starting fills each provider's list once and gives up at once when no sound server
    // answers, so this does not wait on the audio system.
    const bool started = gst_device_monitor_start(monitor);
    GList *found = gst_device_monitor_get_devices(monitor);
    QStringList names;
    for (GList *l = found; l; l = l->next) {
        auto *device = GST_DEVICE(l->data);
        gchar *name = gst_device_get_display_name(device);
        names << QString::fromUtf8(name);
        g_free(name);
        devices_.push_back(GST_DEVICE(gst_object_ref(device)));
    }
    g_list_free_full(found, gst_object_unref);
    if (started)
        gst_device_monitor_stop(monitor);
    gst_object_unref(monitor);
    return names;
}

GstElement *GstCaptureDevice::createSource(int device, QString *error) const
{
    if (device < 0)
        return defaultSource(error);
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
    close();
    QString why;
    const auto fail = [&](const QString &text) {
        teardown();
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
        const gint64 period = std::clamp(format.periodUs, 1000, 500000);
        g_object_set(source, "buffer-time", gint64(std::max<gint64>(4 * period, 200000)),
                     "latency-time", period, nullptr);
    }
    pipeline_ = gst_pipeline_new("capture");
    GstElement *convert = gst_element_factory_make("audioconvert", nullptr);
    GstElement *resample = gst_element_factory_make("audioresample", nullptr);
    GstElement *filter = gst_element_factory_make("capsfilter", nullptr);
    GstElement *sink = gst_element_factory_make("fakesink", nullptr);
    gst_bin_add(GST_BIN(pipeline_), source);
    if (!convert || !resample || !filter || !sink) {
        for (GstElement *e : {convert, resample, filter, sink})
            if (e)
                gst_object_unref(e);
        return fail(QStringLiteral("audioconvert, audioresample, capsfilter or fakesink is missing"));
    }
    gst_bin_add_many(GST_BIN(pipeline_), convert, resample, filter, sink, nullptr);
    GstCaps *caps = gst_caps_new_simple("audio/x-raw", "format", G_TYPE_STRING,
                                        G_BYTE_ORDER == G_LITTLE_ENDIAN ? "S16LE" : "S16BE",
                                        "layout", G_TYPE_STRING, "interleaved",
                                        "rate", G_TYPE_INT, sampleRate,
                                        "channels", G_TYPE_INT, channels, nullptr);
    g_object_set(filter, "caps", caps, nullptr);
    gst_caps_unref(caps);
    g_object_set(sink, "signal-handoffs", TRUE, "sync", FALSE, "async", FALSE, nullptr);
    if (!gst_element_link_many(source, convert, resample, filter, sink, nullptr))
        return fail(QStringLiteral("the input cannot give %1 Hz, %2 channels").arg(sampleRate).arg(channels));
    g_signal_connect(sink, "handoff", G_CALLBACK(&GstCaptureDevice::onHandoff), this);

    {
        std::lock_guard lock(startMutex_);
        start_ = Start::Waiting;
        startError_.clear();
    }
    listener_ = listener;
    GstBus *bus = gst_element_get_bus(pipeline_);
    gst_bus_set_sync_handler(bus, reinterpret_cast<GstBusSyncHandler>(&GstCaptureDevice::onBusMessage),
                             this, nullptr);
    gst_object_unref(bus);

    if (gst_element_set_state(pipeline_, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        std::lock_guard lock(startMutex_);
        why = startError_.isEmpty() ? QStringLiteral("the input does not start") : startError_;
        return fail(why);
    }
    std::unique_lock lock(startMutex_);
    startChanged_.wait_for(lock, kOpenTimeout, [this] { return start_ != Start::Waiting; });
    if (start_ != Start::Running) {
        why = start_ == Start::Failed ? startError_ : QStringLiteral("the input gives no sound");
        lock.unlock();
        return fail(why);
    }
    return true;
}

void GstCaptureDevice::close()
{
    teardown();
}

void GstCaptureDevice::teardown()
{
    releasePipeline(pipeline_);
    listener_ = nullptr;
}

void GstCaptureDevice::onHandoff(GstElement *, GstBuffer *buffer, GstPad *, void *data)
{
    auto *self = static_cast<GstCaptureDevice *>(data);
    {
        std::lock_guard lock(self->startMutex_);
        if (self->start_ == Start::Waiting) {
            self->start_ = Start::Running;
            self->startChanged_.notify_all();
        } else if (self->start_ == Start::Failed) {
            return;
        }
    }
    GstMapInfo map;
    if (!self->listener_ || !gst_buffer_map(buffer, &map, GST_MAP_READ))
        return;
    self->listener_->captured(reinterpret_cast<const char *>(map.data), qsizetype(map.size));
    gst_buffer_unmap(buffer, &map);
}

int GstCaptureDevice::onBusMessage(GstBus *, GstMessage *message, void *data)
{
    // Dropped messages are this handler's to let go of.
    if (GST_MESSAGE_TYPE(message) != GST_MESSAGE_ERROR) {
        gst_message_unref(message);
        return GST_BUS_DROP;
    }
    auto *self = static_cast<GstCaptureDevice *>(data);
    GError *error = nullptr;
    gst_message_parse_error(message, &error, nullptr);
    gst_message_unref(message);
    const QString text = takeError(error);
    bool running = false;
    {
        std::lock_guard lock(self->startMutex_);
        running = self->start_ == Start::Running;
        if (self->start_ == Start::Waiting)
            self->startError_ = text;
        self->start_ = Start::Failed;
        self->startChanged_.notify_all();
    }
    if (running && self->listener_)
        self->listener_->failed(text);
    return GST_BUS_DROP;
}
