#include "platform/gstpipelineowner.h"

#include "platform/serialworker.h"

#include <QTimer>
#include <gst/gst.h>
#include <mutex>
#include <thread>
#include <utility>

struct GstPipelineOwner::Shared
{
    explicit Shared(GstPipelineOwner *owner) : bus(owner, [owner] { owner->drain(); }) {}

    GstBusQueue bus;
    quint32 keep = 0;
    std::atomic<quint64> busGeneration{0}; // the run the worker has the pipeline in
    std::atomic<quint64> seeksIssued{0};
    std::shared_ptr<GstElement> running; // worker only, once made

    // Runs on whichever thread posts. A handler that drops a message owns it.
    static GstBusSyncReply busMessage(GstBus *, GstMessage *message, gpointer data)
    {
        auto *self = static_cast<Shared *>(data);
        const quint32 type = GST_MESSAGE_TYPE(message);
        if (type & (self->keep | GST_MESSAGE_ASYNC_DONE))
            self->bus.push(self->busGeneration.load(), message);
        else
            gst_message_unref(message);
        return GST_BUS_DROP;
    }
};

namespace {

// Stops a pipeline and lets go of it; going to NULL joins its streaming threads, so no hook
// runs after this. Runs on the thread that lets go of the last reference: the worker.
void stopAndUnref(GstElement *pipeline)
{
    gst_element_set_state(pipeline, GST_STATE_NULL);
    GstBus *bus = gst_element_get_bus(pipeline);
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(pipeline);
}

} // namespace

bool GstPipelineOwner::ensure(QString *why)
{
    static std::once_flag once;
    static QString failure;
    std::call_once(once, [] {
        GError *error = nullptr;
        if (!gst_init_check(nullptr, nullptr, &error)) {
            failure = error ? QString::fromUtf8(error->message) : QStringLiteral("GStreamer does not start");
            g_clear_error(&error);
            return;
        }
        // mpg123 and libav's MP3 decoder ship at the same rank and libav wins on its name;
        // mpg123 needs far fewer instructions per second of sound (see GstDecoderChoice for
        // the streams it is kept from).
        if (GstElementFactory *mpg123 = gst_element_factory_find("mpg123audiodec")) {
            gst_plugin_feature_set_rank(GST_PLUGIN_FEATURE(mpg123), GST_RANK_PRIMARY);
            gst_object_unref(mpg123);
        }
    });
    if (why)
        *why = failure;
    return failure.isEmpty();
}

void GstPipelineOwner::warmUpInBackground()
{
    static std::once_flag once;
    std::call_once(once, [] {
        std::thread([] {
            if (!ensure())
                return;
            // Typefinding first: the first player needs it soonest and opens the others itself.
            for (const char *name : {"typefindfunctions", "coreelements", "playback", "pulseaudio", "volume",
                                     "audiofx", "audioconvert", "audioresample", "audiobuffersplit"})
                if (GstPlugin *plugin = gst_plugin_load_by_name(name))
                    gst_object_unref(plugin);
            // decodebin matches a stream against these on every first look at a format; each is
            // parsed from its text once per process.
            GList *decoders = gst_element_factory_list_get_elements(GST_ELEMENT_FACTORY_TYPE_DECODABLE, GST_RANK_MARGINAL);
            for (GList *item = decoders; item; item = item->next)
                for (const GList *t = gst_element_factory_get_static_pad_templates(GST_ELEMENT_FACTORY(item->data)); t;
                     t = t->next) {
                    auto *pads = static_cast<GstStaticPadTemplate *>(t->data);
                    if (pads->direction == GST_PAD_SINK)
                        gst_caps_unref(gst_static_pad_template_get_caps(pads));
                }
            gst_plugin_feature_list_free(decoders);
        }).detach();
    });
}

GstPipelineOwner::GstPipelineOwner(quint32 keep, Handler handler, QObject *parent)
    : QObject(parent), handler_(std::move(handler)), shared_(std::make_shared<Shared>(this)),
      worker_(std::make_unique<SerialWorker>())
{
    ensure();
    shared_->keep = keep;
}

GstPipelineOwner::~GstPipelineOwner()
{
    // The step under way ends; the rest are dropped, and with them their references.
    worker_.reset();
    shared_->running.reset();
}

void GstPipelineOwner::adopt(GstElement *pipeline)
{
    std::shared_ptr<GstElement> next;
    if (pipeline) {
        gst_object_ref_sink(pipeline);
        GstBus *bus = gst_element_get_bus(pipeline);
        gst_bus_set_sync_handler(bus, &Shared::busMessage, shared_.get(), nullptr);
        gst_object_unref(bus);
        next = std::shared_ptr<GstElement>(pipeline, &stopAndUnref);
    }
    pipeline_ = pipeline;
    const quint64 generation = ++generation_;
    settled_ = false;
    pending_.reset();
    inFlight_.reset();
    worker_->post([shared = shared_.get(), next = std::move(next), generation]() mutable {
        shared->running = std::move(next); // the one before stops here
        shared->busGeneration.store(generation);
    });
}

void GstPipelineOwner::reset(int state)
{
    const quint64 generation = ++generation_;
    settled_ = false;
    pending_.reset();
    inFlight_.reset();
    worker_->post([shared = shared_.get(), state, generation] {
        if (shared->running)
            gst_element_set_state(shared->running.get(), GstState(state));
        shared->busGeneration.store(generation);
    });
}

void GstPipelineOwner::setState(int state)
{
    setStateIf(state, {});
}

void GstPipelineOwner::setStateIf(int state, std::function<bool()> allowed)
{
    worker_->post([shared = shared_.get(), state, allowed = std::move(allowed), generation = generation_] {
        if (!shared->running || (allowed && !allowed())
            || gst_element_set_state(shared->running.get(), GstState(state)) == GST_STATE_CHANGE_FAILURE)
            shared->bus.push(generation, nullptr);
    });
}

void GstPipelineOwner::post(std::function<void(GstElement *)> step)
{
    worker_->post([shared = shared_.get(), step = std::move(step)] {
        if (shared->running)
            step(shared->running.get());
    });
}

void GstPipelineOwner::then(std::function<void()> step)
{
    worker_->post(std::move(step));
}

void GstPipelineOwner::seek(double seconds, int flags)
{
    if (!pipeline_)
        return;
    const Seek seek{std::max(0.0, seconds), flags};
    if ((flags & GST_SEEK_FLAG_FLUSH) && !settled_) {
        pending_ = seek; // not prerolled yet, or another seek in flight: it would be lost
        return;
    }
    issue(seek);
}

std::optional<double> GstPipelineOwner::seekTarget() const
{
    if (pending_)
        return pending_->seconds;
    return inFlight_;
}

void GstPipelineOwner::issue(const Seek &seek)
{
    const bool flush = seek.flags & GST_SEEK_FLAG_FLUSH;
    if (flush) {
        // It prerolls again and ends with another ASYNC_DONE.
        ++seeksAsked_;
        settled_ = false;
        inFlight_ = seek.seconds;
    }
    worker_->post([shared = shared_.get(), seek, flush, generation = generation_] {
        if (flush)
            shared->seeksIssued.fetch_add(1);
        if (!shared->running)
            return;
        GstElement *pipeline = shared->running.get();
        if (!gst_element_seek(pipeline, 1.0, GST_FORMAT_TIME, GstSeekFlags(seek.flags), GST_SEEK_TYPE_SET,
                              gint64(seek.seconds * GST_SECOND), GST_SEEK_TYPE_NONE, GST_CLOCK_TIME_NONE)
            && flush)
            // Nothing prerolls again: say so the way the end of a seek does.
            shared->bus.push(generation, gst_message_new_async_done(GST_OBJECT(pipeline), GST_CLOCK_TIME_NONE));
    });
}

void GstPipelineOwner::expectData(GstPad *pad, int ms)
{
    auto seen = std::make_shared<std::atomic<bool>>(false);
    gst_pad_add_probe(
        pad, GST_PAD_PROBE_TYPE_BUFFER,
        [](GstPad *, GstPadProbeInfo *, gpointer data) {
            static_cast<std::shared_ptr<std::atomic<bool>> *>(data)->get()->store(true);
            return GST_PAD_PROBE_REMOVE;
        },
        new std::shared_ptr<std::atomic<bool>>(seen),
        [](gpointer data) { delete static_cast<std::shared_ptr<std::atomic<bool>> *>(data); });
    QTimer::singleShot(ms, this, [this, seen, generation = generation_] {
        if (generation != generation_ || seen->load() || !pipeline_)
            return;
        GstMessage *message = gst_message_new_application(GST_OBJECT(pipeline_), gst_structure_new_empty(kNoData));
        handler_(message);
        gst_message_unref(message);
    });
}

void GstPipelineOwner::drain()
{
    // A message handled earlier in a batch may have started a new run.
    shared_->bus.drain([this](quint64 generation) { return generation == generation_; },
                       [this](GstMessage *message) { handle(message); });
}

void GstPipelineOwner::handle(GstMessage *message)
{
    if (message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_ASYNC_DONE) {
        // One that comes before the worker has issued the latest seek ends an earlier change.
        if (inFlight_ && shared_->seeksIssued.load() < seeksAsked_)
            return;
        settled_ = true;
        inFlight_.reset();
        if (pending_)
            issue(*std::exchange(pending_, std::nullopt));
        if (!(shared_->keep & GST_MESSAGE_ASYNC_DONE))
            return;
    }
    handler_(message);
}
