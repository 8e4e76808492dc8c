#include "app/mprisservice.h"

#include "app/mprisplayeradaptor.h"
#include "app/mprisrootadaptor.h"
#include "jukebox/playlistbox.h"
#include "jukebox/transport.h"
#include "platform/id3v1block.h"
#include "platform/mediaplayer.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QUrl>
#include <algorithm>
#include <limits>
#include <cmath>

Q_LOGGING_CATEGORY(lcMpris, "vantrel.mpris", QtWarningMsg)

namespace {

constexpr int kRefreshMs = 250; // how soon the desktop hears of a change
constexpr double kMicro = 1e6;
// Farther than this from where playing on would have taken it, the position was moved.
constexpr qlonglong kJumpUs = 1500000;
const QString kNoTrack = QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

QString tagText(const QByteArray &field)
{
    // Fields are padded with NULs or blanks.
    const qsizetype nul = field.indexOf('\0');
    return windows1252ToString(nul < 0 ? field : field.left(nul)).trimmed();
}

} // namespace

MprisService::MprisService(const Jukebox &jukebox, Transport &transport, Window window, TimerRunner &runner,
                           QObject *parent)
    : QObject(parent), j_(jukebox), transport_(transport), window_(std::move(window)),
      bus_(QStringLiteral("unpublished")), timers_(runner)
{
    new MprisRootAdaptor(this);
    new MprisPlayerAdaptor(this);
    refreshTimer_ = timers_.add(QStringLiteral("MprisRefresh"), kRefreshMs, false, [this] { refresh(); });
    // A tag read after the track changed is announced by the next refresh.
    connect(&tags_, &TrackTagReader::arrived, this, [this] {
        if (published_)
            timers_.rest(refreshTimer_, 0);
    });
}

MprisService::~MprisService()
{
    if (published_) {
        bus_.unregisterService(QString::fromLatin1(kServiceName));
        bus_.unregisterObject(QString::fromLatin1(kObjectPath));
    }
}

bool MprisService::publish(QDBusConnection bus)
{
    if (!bus.isConnected())
        return false;
    if (!bus.registerObject(QString::fromLatin1(kObjectPath), this, QDBusConnection::ExportAdaptors)) {
        qCWarning(lcMpris) << "cannot register" << kObjectPath << bus.lastError().message();
        return false;
    }
    if (!bus.registerService(QString::fromLatin1(kServiceName))) {
        // Another program folder's copy holds the name: this one runs without media controls.
        qCWarning(lcMpris) << "cannot own" << kServiceName << bus.lastError().message();
        bus.unregisterObject(QString::fromLatin1(kObjectPath));
        return false;
    }
    bus_ = bus;
    published_ = true;
    last_ = snapshot();
    timers_.setEnabled(refreshTimer_, true);
    return true;
}

void MprisService::noteTrack() const
{
    const QString url = j_.jukeboxPlayer->url();
    if (url != trackUrl_) {
        trackUrl_ = url;
        ++trackNumber_;
    }
}

QDBusObjectPath MprisService::trackId() const
{
    noteTrack();
    if (trackUrl_.isEmpty())
        return QDBusObjectPath(kNoTrack);
    return QDBusObjectPath(QStringLiteral("/example/vantrel/Vantrel/track/") + QString::number(trackNumber_));
}

QString MprisService::playbackStatus() const
{
    if (j_.jukeboxPlayer->url().isEmpty())
        return QStringLiteral("Stopped");
    switch (j_.jukeboxPlayer->playState()) {
    case MediaPlayer::PlayState::Playing: return QStringLiteral("Playing");
    // "STOP" leaves the file paused at 0 with the player disabled: that is stopped to a user.
    case MediaPlayer::PlayState::Paused: return j_.jukeboxPlayer->enabled() ? QStringLiteral("Paused") : QStringLiteral("Stopped");
    default: break;
    }
    return QStringLiteral("Stopped");
}

QVariantMap MprisService::metadata() const
{
    QVariantMap map;
    map.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(trackId()));
    const QString path = j_.jukeboxPlayer->url();
    if (path.isEmpty())
        return map;
    const double seconds = j_.jukeboxPlayer->duration();
    if (seconds > 0)
        map.insert(QStringLiteral("mpris:length"), qlonglong(std::llround(seconds * kMicro)));
    map.insert(QStringLiteral("xesam:url"), QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
    QString title = QFileInfo(path).completeBaseName();
    const TrackTagReader::Tags &tags = tags_.tagOf(path);
    if (const std::optional<Id3v1Block> &tag = tags.id3v1) {
        if (const QString t = tagText(tag->title); !t.isEmpty())
            title = t;
        if (const QString artist = tagText(tag->artist); !artist.isEmpty())
            map.insert(QStringLiteral("xesam:artist"), QStringList{artist});
        if (const QString album = tagText(tag->album); !album.isEmpty())
            map.insert(QStringLiteral("xesam:album"), album);
    } else if (const std::optional<FileTags> &other = tags.other) {
        if (!other->title.isEmpty())
            title = other->title;
        if (!other->artist.isEmpty())
            map.insert(QStringLiteral("xesam:artist"), QStringList{other->artist});
        if (!other->album.isEmpty())
            map.insert(QStringLiteral("xesam:album"), other->album);
    }
    map.insert(QStringLiteral("xesam:title"), title);
    return map;
}

qlonglong MprisService::position() const { return qlonglong(std::llround(j_.jukeboxPlayer->currentPosition() * kMicro)); }

double MprisService::volume() const { return j_.jukeboxPlayer->volume() / 100.0; }

void MprisService::setVolume(double volume)
{
    if (!std::isfinite(volume))
        return;
    j_.jukeboxPlayer->setVolume(int(std::lround(std::clamp(volume, 0.0, 1.0) * 100)));
}

QString MprisService::loopStatus() const
{
    return transport_.continuousOn() ? QStringLiteral("Playlist") : QStringLiteral("None");
}

void MprisService::setLoopStatus(const QString &status)
{
    // "Track" has no counterpart on the dashboard; it is taken as going on through the list.
    const bool wanted = status != QLatin1String("None");
    if (wanted != transport_.continuousOn())
        transport_.toggleContinuous();
}

bool MprisService::shuffle() const { return transport_.shuffleOn(); }

void MprisService::setShuffle(bool on)
{
    if (on != transport_.shuffleOn())
        transport_.toggleShuffle();
}

void MprisService::play()
{
    if (playbackStatus() != QLatin1String("Playing"))
        transport_.play();
}

void MprisService::pause() { transport_.pause(); }

void MprisService::playPause()
{
    if (playbackStatus() == QLatin1String("Playing"))
        transport_.pause();
    else
        transport_.play();
}

void MprisService::stop() { transport_.stop(); }

void MprisService::next() { transport_.next(); }

void MprisService::previous() { transport_.back(); }

void MprisService::seekTo(qlonglong positionUs)
{
    j_.jukeboxPlayer->poll(); // a request may come before the event loop took in a new load's length
    const double length = j_.jukeboxPlayer->duration();
    if (j_.jukeboxPlayer->url().isEmpty() || positionUs < 0 || (length > 0 && positionUs > length * kMicro))
        return;
    // The position slider moves in whole seconds; its handler is the one used here.
    const int seconds = int(std::lround(positionUs / kMicro));
    transport_.seek(seconds);
    quietRefreshes_ = 2; // the player reaches the new place within a refresh or two
    Q_EMIT seeked(qlonglong(seconds) * qlonglong(kMicro));
}

void MprisService::seek(qlonglong offsetUs)
{
    j_.jukeboxPlayer->poll();
    qlonglong target = 0;
    // An offset near the int64 limits (playerctl passes what it is given) must not wrap round.
    if (__builtin_add_overflow(position(), offsetUs, &target))
        target = offsetUs > 0 ? std::numeric_limits<qlonglong>::max() : 0;
    target = std::max<qlonglong>(0, target);
    const double length = j_.jukeboxPlayer->duration();
    if (length > 0 && target > length * kMicro) {
        transport_.next(); // seeking past the end goes to the next track
        return;
    }
    seekTo(target);
}

void MprisService::setPosition(const QDBusObjectPath &track, qlonglong positionUs)
{
    if (track != trackId())
        return; // a request about a track that is no longer loaded
    seekTo(positionUs);
}

bool MprisService::openUri(const QString &uri)
{
    // Only a file URL names a file without the working folder of whoever asked: an empty
    // or relative one would add what lies in ours.
    const QUrl url(uri);
    const bool thisHost = url.host().isEmpty() || url.host() == QLatin1String("localhost");
    if (!url.isValid() || !url.isLocalFile() || !thisHost || !url.toLocalFile().startsWith(u'/')) {
        if (calledFromDBus())
            sendErrorReply(QDBusError::InvalidArgs,
                           QStringLiteral("Not an absolute file URI: \"%1\"").arg(uri.left(200)));
        return false;
    }
    if (window_.open)
        window_.open(uri);
    return true;
}

QVariantMap MprisService::snapshot() const
{
    return {{QStringLiteral("PlaybackStatus"), playbackStatus()},
            {QStringLiteral("Metadata"), metadata()},
            {QStringLiteral("Volume"), volume()},
            {QStringLiteral("LoopStatus"), loopStatus()},
            {QStringLiteral("Shuffle"), shuffle()}};
}

void MprisService::detectJump()
{
    const qlonglong now = position();
    const QString status = playbackStatus();
    const QString url = j_.jukeboxPlayer->url();
    const qint64 elapsedMs = sinceRefresh_.isValid() ? sinceRefresh_.restart() : (sinceRefresh_.start(), 0);
    if (quietRefreshes_ > 0) {
        --quietRefreshes_;
    } else if (lastPosition_ >= 0 && url == lastUrl_ && status == lastStatus_ && status != QLatin1String("Stopped")) {
        const qlonglong expected = lastPosition_ + (status == QLatin1String("Playing") ? elapsedMs * 1000 : 0);
        if (std::abs(now - expected) > kJumpUs)
            Q_EMIT seeked(now);
    }
    lastPosition_ = now;
    lastStatus_ = status;
    lastUrl_ = url;
}

void MprisService::refresh()
{
    if (!published_)
        return;
    detectJump();
    const QVariantMap now = snapshot();
    QVariantMap changed;
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (last_.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    last_ = now;
    // It only reads and announces, changing nothing another timer shows: its ticks never end
    // their rests. With nothing to announce, nothing it reads changes unless something happens.
    timers_.rest(refreshTimer_, changed.isEmpty() && quietRefreshes_ == 0 ? TimerTable::kUntilSomethingHappens : 0);
    if (changed.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(kObjectPath),
                                                     QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    signal << kPlayerInterface << changed << QStringList();
    bus_.send(signal);
}
