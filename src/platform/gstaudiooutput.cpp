#include "platform/gstaudiooutput.h"

#include "platform/gstaudiosink.h"
#include "platform/gstpipelineowner.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <algorithm>
#include <atomic>
#include <gst/gst.h>
#include <unistd.h>

namespace {

Q_LOGGING_CATEGORY(lcOutput, "vantrel.output", QtWarningMsg)

// How often a level set before the server's first answer is looked at again.
constexpr int kSettleMs = 50;

bool isFactory(GstElement *element, const char *name)
{
    GstElementFactory *factory = element ? gst_element_get_factory(element) : nullptr;
    return factory && g_strcmp0(GST_OBJECT_NAME(factory), name) == 0;
}

// The sink for the server path: a pulsesink of its own, or the one VANTREL_AUDIO_SINK names
// when it is a plain pulsesink on the default server (we reach that server only). Null
// when the sound has to go elsewhere.
GstElement *serverSink()
{
    if (PulseStreamVolume::shared().state() == PulseStreamVolume::State::Unreachable)
        return nullptr;
    const QByteArray description = qgetenv("VANTREL_AUDIO_SINK").trimmed();
    if (description.isEmpty())
        return gst_element_factory_make("pulsesink", nullptr);
    GError *error = nullptr;
    GstElement *element = gst_parse_launch(description.constData(), &error);
    g_clear_error(&error);
    if (!element)
        return nullptr;
    gchar *server = nullptr;
    if (isFactory(element, "pulsesink"))
        g_object_get(element, "server", &server, nullptr);
    if (!isFactory(element, "pulsesink") || server) {
        g_free(server);
        gst_object_unref(gst_object_ref_sink(element));
        return nullptr;
    }
    return element;
}

// pulsesink writes every buffer it gets as it comes, and each write has the sound server's
// client thread wake several times (the write, then timing updates it restarts). Blocks of a
// whole period make that a few writes a second: a tenth of the wake-ups.
GstElement *periodBlocks()
{
    GstElement *split = gst_element_factory_make("audiobuffersplit", nullptr);
    if (split)
        g_object_set(split, "output-buffer-duration", gint(GstAudioOutput::kServerPeriodUs / 1000), gint(1000), nullptr);
    return split;
}

void unref(GstElement *&element)
{
    if (element)
        gst_object_unref(element);
    element = nullptr;
}

} // namespace

GstAudioOutput::GstAudioOutput(const QByteArray &role, Panning panning, QObject *parent)
    : QObject(parent), role_(role), panning_(panning)
{
    static std::atomic<int> made{0};
    streamId_ = "vantrel-" + QByteArray::number(qint64(::getpid())) + "-" + QByteArray::number(++made) + "-" + role;
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, [this] {
        if (PulseStreamVolume::shared().state() == PulseStreamVolume::State::Connecting)
            return;
        settle_.stop();
        apply();
    });
    warmUp();
}

GstAudioOutput::~GstAudioOutput()
{
    PulseStreamVolume::shared().forget(streamId_);
    releaseElements();
}

void GstAudioOutput::warmUp()
{
    PulseStreamVolume::shared();
}

void GstAudioOutput::releaseElements()
{
    unref(volume_);
    unref(panorama_);
    unref(sink_);
}

GstElement *GstAudioOutput::makeTail()
{
    GstPipelineOwner::ensure();
    releaseElements();
    GstElement *sink = serverSink();
    path_ = sink ? Path::Server : Path::InPipeline;
    if (!sink)
        sink = GstAudioSink::make();
    if (path_ == Path::Server) {
        GstStructure *properties = gst_structure_new(
            "props", PulseStreamVolume::kStreamIdProperty, G_TYPE_STRING, streamId_.constData(),
            // Each player's own memory in the server's stream-restore: the jukebox's level
            // must not be given to the effects' stream, which have the same program name.
            "module-stream-restore.id", G_TYPE_STRING, ("sink-input-by-vantrel-role:" + role_).constData(), nullptr);
        g_object_set(sink, "buffer-time", gint64(kServerBufferUs), "latency-time", gint64(kServerPeriodUs),
                     "stream-properties", properties, nullptr);
        gst_structure_free(properties);
    }

    GstElement *volume = gst_element_factory_make("volume", nullptr);
    GstElement *panorama = panning_ == Panning::On ? gst_element_factory_make("audiopanorama", nullptr) : nullptr;
    GstElement *convert = gst_element_factory_make("audioconvert", nullptr);
    GstElement *resample = gst_element_factory_make("audioresample", nullptr);
    GstElement *bin = gst_bin_new(nullptr);
    GstElement *parts[] = {volume, convert, resample, sink};
    if (!bin || std::any_of(std::begin(parts), std::end(parts), [](GstElement *e) { return !e; })
        || (panning_ == Panning::On && !panorama)) {
        qCWarning(lcOutput) << "a GStreamer element of the output is missing";
        for (GstElement *e : {volume, panorama, convert, resample, sink, bin})
            if (e)
                gst_object_unref(gst_object_ref_sink(e));
        return nullptr;
    }
    if (panorama)
        // Balance attenuates one side and leaves the other as it is; "simple" does just that.
        gst_util_set_object_arg(G_OBJECT(panorama), "method", "simple");
    GstElement *blocks = path_ == Path::Server ? periodBlocks() : nullptr;
    GstElement *chain[6];
    int length = 0;
    for (GstElement *e : {volume, panorama, convert, resample, blocks, sink})
        if (e) {
            chain[length++] = e;
            gst_bin_add(GST_BIN(bin), e);
        }
    bool linked = true;
    for (int i = 1; i < length && linked; ++i)
        linked = gst_element_link(chain[i - 1], chain[i]);
    if (!linked) {
        qCWarning(lcOutput) << "cannot link the output's chain";
        gst_object_unref(gst_object_ref_sink(bin));
        return nullptr;
    }
    GstPad *input = gst_element_get_static_pad(volume, "sink");
    gst_element_add_pad(bin, gst_ghost_pad_new("sink", input));
    gst_object_unref(input);

    volume_ = GST_ELEMENT(gst_object_ref(volume));
    panorama_ = panorama ? GST_ELEMENT(gst_object_ref(panorama)) : nullptr;
    // A sink described as a bin: the sink inside, for its properties and latency.
    GstElement *inner = nullptr;
    if (GST_IS_BIN(sink)) {
        GstIterator *it = gst_bin_iterate_sinks(GST_BIN(sink));
        GValue item = G_VALUE_INIT;
        if (gst_iterator_next(it, &item) == GST_ITERATOR_OK)
            inner = GST_ELEMENT(g_value_dup_object(&item));
        g_value_unset(&item);
        gst_iterator_free(it);
    }
    sink_ = inner ? inner : GST_ELEMENT(gst_object_ref(sink));
    qCDebug(lcOutput) << role_ << (path_ == Path::Server ? "on the sound server" : "in the pipeline");
    apply();
    return bin;
}

void GstAudioOutput::setGains(Gains gains)
{
    gains.left = std::clamp(gains.left, 0.0, 1.0);
    gains.right = std::clamp(gains.right, 0.0, 1.0);
    gains_ = gains;
    apply();
}

void GstAudioOutput::apply()
{
    PulseStreamVolume &server = PulseStreamVolume::shared();
    const PulseStreamVolume::State state = server.state();
    // A server path whose server never answered after all keeps the level in the samples,
    // late with the long buffer but right.
    const bool onServer = path_ == Path::Server && state != PulseStreamVolume::State::Unreachable;
    if (path_ == Path::Server && state == PulseStreamVolume::State::Connecting && !settle_.isActive()
        && QCoreApplication::instance())
        QMetaObject::invokeMethod(&settle_, qOverload<>(&QTimer::start));
    if (onServer)
        server.setGains(streamId_, gains_);
    const Gains local = onServer ? Gains{} : gains_;
    const double level = std::max(local.left, local.right);
    double pan = 0.0; // -1 left only .. +1 right only
    if (level > 0 && local.right < local.left)
        pan = -(1.0 - local.right / local.left);
    else if (level > 0 && local.left < local.right)
        pan = 1.0 - local.left / local.right;
    if (volume_)
        g_object_set(volume_, "volume", level, nullptr);
    if (panorama_)
        g_object_set(panorama_, "panorama", gfloat(pan), nullptr);
}

GstAudioOutput::Gains GstAudioOutput::playerGains(int volume, int balance)
{
    const double v = std::clamp(volume, 0, 100) / 100.0;
    const double gain = v * v * v;
    const int b = std::clamp(balance, 0, 100);
    return {b > 50 ? gain * (100 - b) / 50.0 : gain, b < 50 ? gain * b / 50.0 : gain};
}
