#include "platform/gstmediaplayer.h"

#include "platform/gstaudiosink.h"
#include "platform/gstdecoderchoice.h"
#include "platform/gstpipelineowner.h"
#include "platform/filenames.h"

#include <QFile>
#include <QLoggingCategory>
#include <algorithm>
#include <cmath>
#include <gst/audio/streamvolume.h>
#include <gst/gst.h>
#include <mutex>
#include <thread>
#include <utility>

namespace {

Q_LOGGING_CATEGORY(lcMedia, "vantrel.media", QtWarningMsg)

// How long a position asked of the pipeline is answered again without asking: the query
// walks all of playbin's elements, and the jukebox follower polls every 25 ms.
constexpr qint64 kPositionKeepMs = 100;

// Debian's General MIDI soundfont (timgm6mb-soundfont); without it fluiddec falls back to
// whatever default soundfont it finds, if any.
constexpr const char *kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// fluiddec's own gain of 0.2 leaves a piano line some 25 dB under a mastered MP3; at 2.0 a
// loud line peaks near -5 dBFS and eight loud notes together still stay under full scale.
constexpr double kMidiGain = 2.0;

GstState gstState(int level)
{
    static constexpr GstState states[] = {GST_STATE_NULL, GST_STATE_READY, GST_STATE_PAUSED,
                                          GST_STATE_PLAYING};
    return states[level];
}

} // namespace

struct GstMediaPlayer::Next
{
    std::mutex lock;  // held only to copy, never across a wait
    QString path;     // the next file wanted and not yet given; "" none
    QByteArray file;  // its name on disk
    QString given;    // given to playbin in this run and not yet started
    bool dropped = false; // the caller wanted another since it was given
    // At the sink's input, on a streaming thread: the running time the last stream begins
    // at, once its segment came.
    std::atomic<bool> segmentKnown{false};
    std::atomic<quint64> segmentStart{0};
};

struct GstMediaPlayerHooks
{
    // Runs on a streaming thread when playbin has read all of the current file: the next URI
    // set now plays right after its last sample. Nothing set: it ends.
    static void aboutToFinish(GstElement *playbin, gpointer data)
    {
        GstMediaPlayer::Next &next = **static_cast<std::shared_ptr<GstMediaPlayer::Next> *>(data);
        QString path;
        QByteArray file;
        {
            std::lock_guard hold(next.lock);
            path = next.path;
            file = next.file;
        }
        // As for every start: a FIFO or a device node would hold the stream.
        if (file.isEmpty() || !FileNames::isRegularFile(file))
            return;
        gchar *uri = gst_filename_to_uri(file.constData(), nullptr);
        if (!uri)
            return;
        {
            // Given once: the file after it needs a hint of its own.
            std::lock_guard hold(next.lock);
            if (next.path == path) {
                next.given = std::exchange(next.path, QString());
                next.file.clear();
                next.dropped = false;
                g_object_set(playbin, "uri", uri, nullptr);
            }
        }
        g_free(uri);
    }

    // The events on their way into the sink: where each stream begins in running time.
    static GstPadProbeReturn sinkEvent(GstPad *, GstPadProbeInfo *info, gpointer data)
    {
        GstMediaPlayer::Next &next = **static_cast<std::shared_ptr<GstMediaPlayer::Next> *>(data);
        GstEvent *event = GST_PAD_PROBE_INFO_EVENT(info);
        if (GST_EVENT_TYPE(event) == GST_EVENT_STREAM_START) {
            next.segmentKnown = false;
        } else if (GST_EVENT_TYPE(event) == GST_EVENT_SEGMENT) {
            const GstSegment *segment = nullptr;
            gst_event_parse_segment(event, &segment);
            next.segmentStart = gst_segment_to_running_time(segment, GST_FORMAT_TIME, segment->start);
            next.segmentKnown = true;
        }
        return GST_PAD_PROBE_OK;
    }

    // Runs on a streaming thread for every element playbin adds, before it starts.
    static void elementSetup(GstElement *, GstElement *element, gpointer)
    {
        static const bool haveSoundFont = QFile::exists(QString::fromLatin1(kSoundFont));
        GstElementFactory *factory = gst_element_get_factory(element);
        if (factory && g_strcmp0(GST_OBJECT_NAME(factory), "uridecodebin") == 0)
            GstDecoderChoice::attach(element);
        if (!factory || g_strcmp0(GST_OBJECT_NAME(factory), "fluiddec") != 0)
            return;
        g_object_set(element, "synth-gain", kMidiGain, nullptr);
        if (haveSoundFont)
            g_object_set(element, "soundfont", kSoundFont, nullptr);
    }
};

void GstMediaPlayer::initInBackground()
{
    std::thread([] { GstPipelineOwner::ensure(); }).detach();
}

GstMediaPlayer::GstMediaPlayer(const QByteArray &role, QObject *parent)
    : MediaPlayer(parent), output_(role),
      owner_(GST_MESSAGE_EOS | GST_MESSAGE_ERROR | GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_DURATION_CHANGED
                 | GST_MESSAGE_STREAM_START,
             [this](GstMessage *message) { handle(message); }),
      next_(std::make_shared<Next>())
{
    GstElement *playbin = gst_element_factory_make("playbin", nullptr);
    if (!playbin) {
        qCWarning(lcMedia) << "GStreamer has no playbin; the player stays silent";
        return;
    }
    // Sound only; playbin's own volume is never set, the player's level lives in volume_.
    // A fake video sink stops playbin from probing real video sinks for the pictures of films.
    gst_util_set_object_arg(G_OBJECT(playbin), "flags", "audio+soft-volume");
    GstElement *tail = output_.makeTail();
    steered_ = tail != nullptr;
    if (!tail)
        tail = GstAudioSink::make(); // no level of our own then: playbin's
    g_object_set(playbin, "video-sink", gst_element_factory_make("fakesink", nullptr), "audio-sink", tail, nullptr);
    if (GstPad *input = tail ? gst_element_get_static_pad(tail, "sink") : nullptr) {
        gst_pad_add_probe(
            input, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, &GstMediaPlayerHooks::sinkEvent, new std::shared_ptr<Next>(next_),
            [](gpointer data) { delete static_cast<std::shared_ptr<Next> *>(data); });
        gst_object_unref(input);
    }
    heard_.setInterval(20);
    connect(&heard_, &QTimer::timeout, this, &GstMediaPlayer::checkHeard);
    g_signal_connect(playbin, "element-setup", G_CALLBACK(&GstMediaPlayerHooks::elementSetup), nullptr);
    g_signal_connect_data(
        playbin, "about-to-finish", G_CALLBACK(&GstMediaPlayerHooks::aboutToFinish), new std::shared_ptr<Next>(next_),
        [](gpointer data, GClosure *) { delete static_cast<std::shared_ptr<Next> *>(data); }, GConnectFlags(0));
    owner_.adopt(playbin);
    playbin_ = playbin;
    applyVolume();
}

GstMediaPlayer::~GstMediaPlayer() = default;

void GstMediaPlayer::setUrl(const QString &path)
{
    drain();
    if (nextSounds_ && path == sounding_) {
        // It plays already: only the books change.
        nextSounds_ = false;
        url_ = path;
        failed_ = false;
        position_ = 0;
        positionAge_.invalidate();
        duration_ = 0;
        durationKnown_ = false;
        state_ = PlayState::Playing;
        owner_.then([this, file = FileNames::encode(path)] { file_ = file; });
        return;
    }
    dropNext();
    const bool prepared = !prepared_.isEmpty() && path == prepared_;
    prepared_.clear();
    url_ = path;
    failed_ = false;
    position_ = 0;
    duration_ = 0;
    durationKnown_ = false;
    if (!playbin_) {
        state_ = path.isEmpty() ? PlayState::Undefined : PlayState::Stopped;
        return;
    }
    if (path.isEmpty()) {
        // NULL also lets go of the sound device.
        resetPipeline(Level::Null);
        state_ = PlayState::Undefined;
        return;
    }
    if (prepared) {
        // Already opened, and prerolled or on its way: only the sound has to start.
        state_ = PlayState::Playing;
        runPipeline(Level::Playing);
        return;
    }
    // Through NULL: from READY a new URI is read by a typefind that still holds the last
    // stream, so after a failed file the next one would fail too or be skipped.
    resetPipeline(Level::Null);
    if (!load(path)) {
        state_ = PlayState::Stopped;
        return;
    }
    state_ = PlayState::Playing;
    runPipeline(Level::Playing);
}

void GstMediaPlayer::prepare(const QString &path)
{
    drain();
    if (!playbin_ || !url_.isEmpty() || path == prepared_)
        return;
    if (!prepared_.isEmpty()) {
        prepared_.clear();
        resetPipeline(Level::Null); // lets go of the file and the sound device
    }
    if (path.isEmpty())
        return;
    resetPipeline(Level::Null);
    if (!load(path))
        return;
    prepared_ = path;
    runPipeline(Level::Paused);
}

void GstMediaPlayer::prepare(const QString &path, std::function<bool()> soundWhen)
{
    prepare(path);
    if (path.isEmpty() || prepared_ != path || !soundWhen)
        return;
    // Straight on from the preroll; a later reset or load on the worker still comes after it.
    owner_.post([this, soundWhen = std::move(soundWhen)](GstElement *pipeline) {
        if (FileNames::isRegularFile(file_) && soundWhen())
            gst_element_set_state(pipeline, GST_STATE_PLAYING);
    });
}

bool GstMediaPlayer::load(const QString &path)
{
    const QByteArray file = FileNames::encode(path);
    GError *error = nullptr;
    gchar *made = gst_filename_to_uri(file.constData(), &error);
    const QByteArray uri(made);
    g_free(made);
    owner_.then([this, file = made ? file : QByteArray(), uri] {
        file_ = file;
        g_object_set(playbin_, "uri", uri.isEmpty() ? nullptr : uri.constData(), nullptr);
    });
    if (uri.isEmpty()) {
        qCDebug(lcMedia) << path << (error ? error->message : "");
        g_clear_error(&error);
        return false;
    }
    return true;
}

QString GstMediaPlayer::url() const
{
    return url_;
}

void GstMediaPlayer::setNext(const QString &path)
{
    drain();
    if (!arriving_.isEmpty()) {
        arrivingDropped_ = path != arriving_;
        return;
    }
    if (nextSounds_) {
        if (path != sounding_)
            endNext();
        return;
    }
    std::lock_guard hold(next_->lock);
    if (!next_->given.isEmpty()) {
        // Too late to take back from playbin: it is stopped when it starts.
        next_->dropped = path != next_->given;
        return;
    }
    next_->path = path;
    next_->file = path.isEmpty() ? QByteArray() : FileNames::encode(path);
}

bool GstMediaPlayer::dropNext()
{
    heard_.stop();
    arrivingDropped_ = false;
    bool given = std::exchange(nextSounds_, false) || !std::exchange(arriving_, QString()).isEmpty();
    std::lock_guard hold(next_->lock);
    given = given || !next_->given.isEmpty();
    next_->path.clear();
    next_->file.clear();
    next_->given.clear();
    next_->dropped = false;
    return given;
}

void GstMediaPlayer::endNext()
{
    if (nextSounds_)
        finish();
}

void GstMediaPlayer::play()
{
    drain();
    endNext();
    if (url_.isEmpty() || !playbin_ || state_ == PlayState::Playing)
        return;
    // From Stopped the pipeline is at READY, so it starts from the beginning (or from a
    // position put while stopped); from Paused it resumes.
    state_ = PlayState::Playing;
    failed_ = false;
    runPipeline(Level::Playing);
}

void GstMediaPlayer::stop()
{
    drain();
    if (url_.isEmpty() || !playbin_)
        return;
    finish();
}

void GstMediaPlayer::pause()
{
    drain();
    endNext();
    if (url_.isEmpty() || !playbin_ || state_ == PlayState::Paused)
        return;
    state_ = PlayState::Paused;
    runPipeline(Level::Paused);
}

double GstMediaPlayer::currentPosition() const
{
    // While a seek waits or runs, the position is where it is going; when stopped, where
    // the next start begins.
    const std::optional<double> target = owner_.seekTarget();
    if (state_ == PlayState::Undefined || state_ == PlayState::Stopped)
        return target.value_or(0.0);
    if (target)
        return *target;
    if (!arriving_.isEmpty() && positionAge_.isValid())
        return std::min(position_ + positionAge_.elapsed() / 1000.0, std::max(duration_, position_));
    if (positionAge_.isValid() && positionAge_.elapsed() < kPositionKeepMs)
        return position_;
    gint64 ns = 0;
    if (owner_.settled() && gst_element_query_position(playbin_, GST_FORMAT_TIME, &ns) && ns >= 0) {
        position_ = double(ns) / GST_SECOND;
        positionAge_.start();
    }
    return position_;
}

int GstMediaPlayer::positionAgeMs() const
{
    return positionAge_.isValid() ? int(std::min(positionAge_.elapsed(), kPositionKeepMs)) : 0;
}

int GstMediaPlayer::positionHeldForMs() const
{
    return positionAge_.isValid() ? int(std::max<qint64>(kPositionKeepMs - positionAge_.elapsed(), 0)) : 0;
}

void GstMediaPlayer::setCurrentPosition(double seconds)
{
    drain();
    endNext();
    if (!arriving_.isEmpty() && std::isfinite(seconds)) {
        // The pipeline has moved on to the next file: the current one is loaded again.
        finish();
        state_ = PlayState::Playing;
        runPipeline(Level::Playing);
    }
    if (url_.isEmpty() || !playbin_ || state_ == PlayState::Undefined || !std::isfinite(seconds))
        return;
    // Stopped, the pipeline has not prerolled, so the owner keeps the seek for the next start.
    owner_.seek(std::max(0.0, seconds), GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
    positionAge_.invalidate();
    position_ = std::max(0.0, seconds);
}

double GstMediaPlayer::duration() const
{
    // A prepared file is not loaded yet, as far as the caller knows; while the next file
    // sounds, the length stays the ended file's.
    if (!durationKnown_ && owner_.settled() && prepared_.isEmpty() && !nextSounds_)
        refreshDuration();
    return duration_;
}

GstMediaPlayer::PlayState GstMediaPlayer::playState() const
{
    return state_;
}

void GstMediaPlayer::poll()
{
    drain();
}

int GstMediaPlayer::volume() const
{
    return volume_;
}

void GstMediaPlayer::setVolume(int volume)
{
    volume_ = std::clamp(volume, 0, 100);
    applyVolume();
}

void GstMediaPlayer::applyVolume()
{
    if (steered_)
        output_.setGains(GstAudioOutput::playerGains(volume_, balance_));
    else if (playbin_)
        // Cubic: equal steps of the 0..100 scale sound like equal steps of loudness.
        gst_stream_volume_set_volume(GST_STREAM_VOLUME(playbin_), GST_STREAM_VOLUME_FORMAT_CUBIC, volume_ / 100.0);
}

bool GstMediaPlayer::setBalance(int balance)
{
    if (balance < 0 || balance > 100 || !steered_)
        return false;
    balance_ = balance;
    applyVolume();
    return true;
}

bool GstMediaPlayer::failed() const
{
    return failed_;
}

bool GstMediaPlayer::enabled() const
{
    return enabled_;
}

void GstMediaPlayer::setEnabled(bool on)
{
    enabled_ = on;
}

void GstMediaPlayer::handle(GstMessage *message)
{
    if (message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_STREAM_START)
        return streamStarted(message);
    if (!prepared_.isEmpty()) {
        // Nothing is loaded yet as far as the caller knows: a preparation that fails is
        // dropped, and setUrl() opens the file again and reports what happens.
        if (!message
            || (GST_MESSAGE_TYPE(message) != GST_MESSAGE_ASYNC_DONE
                && GST_MESSAGE_TYPE(message) != GST_MESSAGE_DURATION_CHANGED)) {
            prepared_.clear();
            resetPipeline(Level::Null);
        }
        return;
    }
    if (!message) {
        qCDebug(lcMedia) << url_ << "does not start";
        finish(Level::Null);
        failed_ = true;
        return;
    }
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_EOS:
        finish();
        break;
    case GST_MESSAGE_ERROR: {
        bool nextBroke = false;
        {
            std::lock_guard hold(next_->lock);
            nextBroke = !next_->given.isEmpty();
        }
        if (nextBroke || nextSounds_ || !arriving_.isEmpty()) {
            // The file that ended is fine; the caller opens the next one anew and hears why.
            finish();
            break;
        }
        // A missing, empty or broken file: silent and stopped, as the callers expect.
        GError *error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        qCDebug(lcMedia) << url_ << (error ? error->message : "");
        g_clear_error(&error);
        finish(Level::Null);
        failed_ = true;
        break;
    }
    case GST_MESSAGE_ASYNC_DONE: // prerolled, or a seek done
        if (!nextSounds_)
            refreshDuration();
        break;
    case GST_MESSAGE_DURATION_CHANGED:
        durationKnown_ = false;
        break;
    default:
        break;
    }
}

void GstMediaPlayer::streamStarted(GstMessage *message)
{
    guint group = 0;
    const bool grouped = gst_message_parse_group_id(message, &group);
    if (!group_) {
        group_ = grouped ? group : 0u; // the run's first stream
        return;
    }
    if (grouped && group == *group_)
        return;
    group_ = group;
    QString given;
    bool dropped = false;
    {
        std::lock_guard hold(next_->lock);
        if (next_->given.isEmpty())
            return;
        given = std::exchange(next_->given, QString());
        dropped = std::exchange(next_->dropped, false);
    }
    // The current file has played to its last sample.
    if (dropped || state_ != PlayState::Playing) {
        finish(); // dropped since it was given: it ends here
        return;
    }
    // With a long buffer the current file still sounds for a while: it ends when the next
    // one is heard. Until then its position goes on by the clock.
    arriving_ = given;
    if (!positionAge_.isValid())
        positionAge_.start();
    heard_.start();
    checkHeard();
}

void GstMediaPlayer::checkHeard()
{
    if (arriving_.isEmpty()) {
        heard_.stop();
        return;
    }
    if (!next_->segmentKnown.load())
        return;
    if (GstClock *clock = gst_element_get_clock(playbin_)) {
        const GstClockTime now = gst_clock_get_time(clock);
        gst_object_unref(clock);
        const GstClockTime base = gst_element_get_base_time(playbin_);
        if (now < base || now - base < next_->segmentStart.load())
            return;
    }
    nextHeard();
}

void GstMediaPlayer::nextHeard()
{
    heard_.stop();
    if (std::exchange(arrivingDropped_, false)) {
        finish(); // dropped while it came: it ends here
        return;
    }
    nextSounds_ = true;
    sounding_ = std::exchange(arriving_, QString());
    state_ = PlayState::Stopped;
    position_ = 0;
    positionAge_.invalidate();
}

void GstMediaPlayer::resetPipeline(Level level)
{
    positionAge_.invalidate();
    group_.reset();
    owner_.reset(gstState(int(level)));
}

void GstMediaPlayer::runPipeline(Level level)
{
    positionAge_.invalidate();
    // A FIFO would hold open() until a writer comes, a device node may never end.
    owner_.setStateIf(gstState(int(level)), [this] { return FileNames::isRegularFile(file_); });
}

void GstMediaPlayer::finish(Level level)
{
    // playbin holds the next file's URI once it was given: the current one is loaded again,
    // from NULL, so a start plays it rather than the next.
    const bool reload = dropNext();
    resetPipeline(reload ? Level::Null : level);
    if (reload)
        load(url_);
    state_ = PlayState::Stopped;
    position_ = 0;
}

void GstMediaPlayer::refreshDuration() const
{
    gint64 ns = 0;
    if (gst_element_query_duration(playbin_, GST_FORMAT_TIME, &ns) && ns > 0) {
        duration_ = double(ns) / GST_SECOND;
        durationKnown_ = true;
    }
}
