/*
 * Keeps the volume of our own playback streams on the sound server, from a private thread that
 * runs a PulseAudio mainloop. The public calls never touch the server: they post lambdas through a
 * locked queue and an eventfd, and onWake runs them on the loop's thread, where all of Loop's
 * state lives. The context subscribes to sink-input events, and each reported input is matched to
 * a target by its kStreamIdProperty. A new input is given the target's per-channel level, and a
 * change that is not ours becomes the user's scale. When the connection ends, the streams are
 * forgotten and a timer connects again after a doubling pause.
 */
#include "platform/pulsestreamvolume.h"

#include <QLoggingCategory>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/subscribe.h>
#include <pulse/timeval.h>
#include <pulse/volume.h>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

Q_LOGGING_CATEGORY(lcPulse, "vantrel.pulse", QtWarningMsg)

// After the server went away, or while none answers: ask again after this, doubling up to
// the longest, so a desktop without a sound server is not woken every second for ever.
constexpr pa_usec_t kFirstRetryUs = 1'000'000;
// Starting from 1 s, lost() doubles the pause to 2, 4, 8 and 16 s. It then cuts 32 s to 30 s and
// stays there until a connection reaches ready, which resets the pause to 1 s.
constexpr pa_usec_t kLongestRetryUs = 30'000'000;
// The header's milliseconds as a chrono duration, so onInfo can compare it with a stream's age
// directly.
constexpr auto kRestoreWindow = std::chrono::milliseconds(PulseStreamVolume::kRestoreWindowMs);

// Channels counted as left take gains.left. A channel that is neither left nor right (centre, LFE,
// mono) takes the louder of the two sides in apply.
bool isLeft(pa_channel_position_t p)
{
    switch (p) {
    case PA_CHANNEL_POSITION_FRONT_LEFT:
    case PA_CHANNEL_POSITION_REAR_LEFT:
    case PA_CHANNEL_POSITION_FRONT_LEFT_OF_CENTER:
    case PA_CHANNEL_POSITION_SIDE_LEFT:
    case PA_CHANNEL_POSITION_TOP_FRONT_LEFT:
    case PA_CHANNEL_POSITION_TOP_REAR_LEFT:
        return true;
    default:
        return false;
    }
}

bool isRight(pa_channel_position_t p)
{
    switch (p) {
    case PA_CHANNEL_POSITION_FRONT_RIGHT:
    case PA_CHANNEL_POSITION_REAR_RIGHT:
    case PA_CHANNEL_POSITION_FRONT_RIGHT_OF_CENTER:
    case PA_CHANNEL_POSITION_SIDE_RIGHT:
    case PA_CHANNEL_POSITION_TOP_FRONT_RIGHT:
    case PA_CHANNEL_POSITION_TOP_REAR_RIGHT:
        return true;
    default:
        return false;
    }
}

} // namespace

// Everything below runs on the loop's own thread, except post(), which any thread calls.
struct PulseStreamVolume::Loop
{
    // One sink input carrying a target's id. A player that reloads may have two for a
    // moment: the old one going, the new one coming.
    struct Stream
    {
        // Copied from the server's info when the stream is first seen; apply picks each channel's
        // gain from its positions.
        pa_channel_map map{};
        pa_cvolume lastSet{}; // what we set last; valid when haveLastSet
        bool haveLastSet = false;
        // While this is above zero, onInfo ignores reports, because they may still show the level
        // from before our change.
        int inFlight = 0;     // volume changes sent and not yet answered
        // The Stream entry's creation time, which starts the restore window in onInfo.
        std::chrono::steady_clock::time_point seen = std::chrono::steady_clock::now();
    };
    struct Target
    {
        Gains gains;
        double userScale = 1.0; // the user's mixer changes, on top of our gains
        std::map<uint32_t, Stream> streams; // by sink-input index
    };

    // The eventfd and its io event are registered before the thread starts, so post() works from
    // the first call. The mainloop runs only on that thread, blocking in pa_mainloop_run until it
    // is told to quit.
    explicit Loop(std::atomic<State> &state) : state(state)
    {
        mainloop = pa_mainloop_new();
        api = pa_mainloop_get_api(mainloop);
        wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        api->io_new(api, wake, PA_IO_EVENT_INPUT, &Loop::onWake, this);
        connect();
        thread = std::thread([this] { pa_mainloop_run(mainloop, nullptr); });
    }

    // The quit is posted so that it runs on the loop's thread. After join returns, no loop is
    // running, so the context and the mainloop can be freed from this thread.
    ~Loop()
    {
        post([this] { pa_mainloop_quit(mainloop, 0); });
        thread.join();
        if (context) {
            // Quietly: this runs at exit, when the callbacks' logging may be gone already.
            pa_context_set_state_callback(context, nullptr, nullptr);
            pa_context_set_subscribe_callback(context, nullptr, nullptr);
            pa_context_disconnect(context);
            pa_context_unref(context);
        }
        pa_mainloop_free(mainloop);
        ::close(wake);
    }

    // Any thread: runs `step` on the loop's thread.
    void post(std::function<void()> step)
    {
        {
            std::lock_guard lock(queueLock);
            queue.push_back(std::move(step));
        }
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(wake, &one, sizeof one);
    }

    // Reading resets the eventfd's counter, so the io event stops firing. The queue is swapped out
    // under the lock and the steps run without it, so a step that posts again does not deadlock;
    // its step waits for the next wake-up.
    static void onWake(pa_mainloop_api *, pa_io_event *, int fd, pa_io_event_flags_t, void *data)
    {
        auto *self = static_cast<Loop *>(data);
        uint64_t count = 0;
        [[maybe_unused]] const ssize_t n = ::read(fd, &count, sizeof count);
        std::vector<std::function<void()>> steps;
        {
            std::lock_guard lock(self->queueLock);
            steps.swap(self->queue);
        }
        for (auto &step : steps)
            step();
    }

    // With NOAUTOSPAWN, a missing server is not started. A connect call that fails at once goes
    // straight to lost().
    void connect()
    {
        context = pa_context_new(api, "Vantrel");
        pa_context_set_state_callback(context, &Loop::onContextState, this);
        pa_context_set_subscribe_callback(context, &Loop::onEvent, this);
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            lost();
    }

    // The connection failed or ended: forget the streams and ask again later. The context is
    // let go of from the timer, outside its own callback.
    void lost()
    {
        // A failing context can report the failure more than once (connect error, then FAILED or
        // TERMINATED). This flag keeps only one retry timer pending.
        if (retrying)
            return;
        retrying = true;
        for (auto &[id, target] : targets)
            target.streams.clear();
        // Connecting if a connection ever reached ready, Unreachable if none ever did.
        state.store(everReady ? State::Connecting : State::Unreachable);
        qCDebug(lcPulse) << "no sound server; asking again in" << retryUs / 1000 << "ms";
        timeval when;
        pa_timeval_add(pa_gettimeofday(&when), retryUs);
        // The pause is doubled after the timer's moment is computed, so the timer set now uses the
        // old value.
        retryUs = std::min(retryUs * 2, kLongestRetryUs);
        api->time_new(api, &when, &Loop::onRetry, this);
    }

    // The old context's callbacks are cleared before it is disconnected, so its ending cannot call
    // lost() again.
    static void onRetry(pa_mainloop_api *api, pa_time_event *event, const timeval *, void *data)
    {
        auto *self = static_cast<Loop *>(data);
        api->time_free(event);
        self->retrying = false;
        if (self->context) {
            pa_context_set_state_callback(self->context, nullptr, nullptr);
            pa_context_set_subscribe_callback(self->context, nullptr, nullptr);
            pa_context_disconnect(self->context);
            pa_context_unref(self->context);
            self->context = nullptr;
        }
        self->connect();
    }

    static void onContextState(pa_context *context, void *data)
    {
        auto *self = static_cast<Loop *>(data);
        switch (pa_context_get_state(context)) {
        // Only sink-input events are subscribed to, and every input that already exists is listed
        // once through onInfo.
        case PA_CONTEXT_READY:
            self->everReady = true;
            self->retryUs = kFirstRetryUs;
            self->state.store(State::Ready);
            pa_operation_unref(pa_context_subscribe(context, PA_SUBSCRIPTION_MASK_SINK_INPUT, nullptr, nullptr));
            // Streams that opened while we were connecting.
            pa_operation_unref(pa_context_get_sink_input_info_list(context, &Loop::onInfo, self));
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            self->lost();
            break;
        default:
            break;
        }
    }

    // A removal drops that index from every target. New and changed inputs fetch their info, which
    // goes through onInfo.
    static void onEvent(pa_context *context, pa_subscription_event_type_t type, uint32_t index, void *data)
    {
        auto *self = static_cast<Loop *>(data);
        if ((type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) != PA_SUBSCRIPTION_EVENT_SINK_INPUT)
            return;
        if ((type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) == PA_SUBSCRIPTION_EVENT_REMOVE) {
            for (auto &[id, target] : self->targets)
                target.streams.erase(index);
            return;
        }
        pa_operation_unref(pa_context_get_sink_input_info(context, index, &Loop::onInfo, self));
    }

    // Serves both the full list and single lookups; the final call, with eol set, carries no info.
    static void onInfo(pa_context *, const pa_sink_input_info *info, int eol, void *data)
    {
        if (eol || !info)
            return;
        auto *self = static_cast<Loop *>(data);
        const char *id = pa_proplist_gets(info->proplist, kStreamIdProperty);
        if (!id)
            return;
        const auto it = self->targets.find(QByteArray(id));
        if (it == self->targets.end())
            return;
        Target &target = it->second;
        const auto known = target.streams.find(info->index);
        if (known == target.streams.end()) {
            // New to us: a new stream of this player, or one that was there before we were.
            Stream &stream = target.streams[info->index];
            stream.map = info->channel_map;
            self->apply(it->first, info->index, stream, target);
            return;
        }
        Stream &stream = known->second;
        // The report is skipped while our change is pending, when we have set nothing yet, or when
        // it equals what we set.
        if (stream.inFlight > 0 || !stream.haveLastSet || pa_cvolume_equal(&info->volume, &stream.lastSet))
            return;
        // A stream still inside the restore window gets our level again rather than having the
        // change taken as the user's.
        if (std::chrono::steady_clock::now() - stream.seen < kRestoreWindow) {
            self->apply(it->first, info->index, stream, target);
            return;
        }
        // Someone else (the user, in a mixer) changed it: keep their change as a scale on
        // ours rather than fight it.
        const pa_volume_t ours = pa_cvolume_max(&stream.lastSet);
        const pa_volume_t theirs = pa_cvolume_max(&info->volume);
        if (ours > 0)
            target.userScale *= double(theirs) / double(ours);
        stream.lastSet = info->volume;
        qCDebug(lcPulse) << "stream" << it->first << "scaled by the user to" << target.userScale;
    }

    // Carries the stream's identity rather than a pointer, because the stream or target may be
    // erased before the answer comes. It is allocated per request and owned by onSet.
    struct Answer
    {
        Loop *loop;
        QByteArray id;
        uint32_t index;
    };

    // The unique_ptr frees the Answer on every path. A forgotten target or a removed stream leaves
    // nothing to count down.
    static void onSet(pa_context *, int success, void *data)
    {
        std::unique_ptr<Answer> answer(static_cast<Answer *>(data));
        const auto it = answer->loop->targets.find(answer->id);
        if (it == answer->loop->targets.end())
            return;
        const auto stream = it->second.streams.find(answer->index);
        if (stream != it->second.streams.end() && stream->second.inFlight > 0)
            --stream->second.inFlight;
        if (!success)
            qCDebug(lcPulse) << "the server refused a volume for" << answer->id;
    }

    // The target's level to every stream it has.
    void apply(const QByteArray &id, Target &target)
    {
        for (auto &[index, stream] : target.streams)
            apply(id, index, stream, target);
    }

    // Does nothing unless the context is ready. When a connection returns, the relisted inputs
    // come through onInfo and are applied then.
    void apply(const QByteArray &id, uint32_t index, Stream &stream, const Target &target)
    {
        if (!context || pa_context_get_state(context) != PA_CONTEXT_READY)
            return;
        pa_cvolume volume;
        pa_cvolume_init(&volume);
        volume.channels = stream.map.channels;
        for (int c = 0; c < stream.map.channels; ++c) {
            const pa_channel_position_t p = stream.map.map[c];
            const double gain = isLeft(p)    ? target.gains.left
                                : isRight(p) ? target.gains.right
                                             : std::max(target.gains.left, target.gains.right);
            volume.values[c] = serverVolume(gain, target.userScale);
        }
        // For example, a stream whose channel map has no channels gives an invalid volume and is
        // not sent.
        if (!pa_cvolume_valid(&volume))
            return;
        // lastSet is recorded before the server answers, so that onInfo compares reports against
        // the level we asked for.
        stream.lastSet = volume;
        stream.haveLastSet = true;
        ++stream.inFlight;
        auto *answer = new Answer{this, id, index};
        pa_operation *op = pa_context_set_sink_input_volume(context, index, &volume, &Loop::onSet, answer);
        // A null operation means the request was never sent and onSet will never run, so the
        // Answer is freed and the count is undone here.
        if (op) {
            pa_operation_unref(op);
        } else {
            delete answer;
            --stream.inFlight;
        }
    }

    std::atomic<State> &state;
    pa_mainloop *mainloop = nullptr;
    pa_mainloop_api *api = nullptr;
    pa_context *context = nullptr;
    std::thread thread;
    int wake = -1; // eventfd: posted steps wait
    std::mutex queueLock;
    std::vector<std::function<void()>> queue; // guarded by queueLock
    // Kept across reconnects; lost() clears only each target's streams.
    std::map<QByteArray, Target> targets;
    bool everReady = false;
    bool retrying = false;
    pa_usec_t retryUs = kFirstRetryUs;
};

PulseStreamVolume &PulseStreamVolume::shared()
{
    // A function-local static: created on the first call, and destroyed at program exit, which
    // runs ~Loop.
    static PulseStreamVolume client;
    return client;
}

PulseStreamVolume::PulseStreamVolume() : loop_(std::make_unique<Loop>(state_)) {}

PulseStreamVolume::~PulseStreamVolume() = default;

// The id and the gains are copied into the step. The first call for an id creates its target.
void PulseStreamVolume::setGains(const QByteArray &id, Gains gains)
{
    Loop *loop = loop_.get();
    loop->post([loop, id, gains] {
        Loop::Target &target = loop->targets[id];
        if (target.gains == gains && !target.streams.empty())
            return;
        target.gains = gains;
        loop->apply(id, target);
    });
}

// Once the target is gone, sink inputs with this id are ignored, and pending answers for it find
// nothing and return.
void PulseStreamVolume::forget(const QByteArray &id)
{
    Loop *loop = loop_.get();
    loop->post([loop, id] { loop->targets.erase(id); });
}

// The gain is clamped to 0..1 and the scale to at least 0, and the result is capped at
// PA_VOLUME_MAX. Worked example: a gain of 0.5 gives the cube root of 0.5 times PA_VOLUME_NORM,
// about 0.7937 × 65536 ≈ 52016. A scale of 0.5 then makes it about 26008.
quint32 PulseStreamVolume::serverVolume(double gain, double scale)
{
    const double v = double(pa_sw_volume_from_linear(std::clamp(gain, 0.0, 1.0))) * std::max(scale, 0.0);
    return quint32(std::min(std::llround(v), (long long)PA_VOLUME_MAX));
}
