#include "jukebox/nowplaying.h"

#include "model/form1model.h"
#include "jukebox/nowplayingview.h"
#include "jukebox/timetexts.h"
#include "jukebox/transport.h"
#include "platform/mediaplayer.h"

#include <algorithm>
#include <cmath>

namespace {

// How long after the moment the position predicts the follower looks again, so that the
// look finds the new second: its timer's own step (25 ms) comes on top.
constexpr int kLateMs = 5;
// A length usually arrives within a few hundred milliseconds of the start; until then the
// read-outs are left alone rather than blink to "unknown".
constexpr double kLengthGraceSeconds = 1.0;
constexpr int kUnknownTotal = -2; // shownTotal_ while the length is unknown

} // namespace

const QString NowPlaying::kWebAddress = QStringLiteral("www.vantrel.example");

NowPlaying::NowPlaying(const Jukebox &jukebox, NowPlayingView &view, Transport &transport)
    : j_(jukebox), view_(view), transport_(transport)
{
    if (!j_.model || !j_.timers || !j_.timerIds.timer16.isValid())
        return;
    // A marquee resting with no title still copies the read-outs at its next tick.
    const auto wakeMarquee = [this] { j_.timers->rest(j_.timerIds.timer16, 0); };
    for (auto changed : {&Form1Model::elapsedTextChanged, &Form1Model::totalTimeTextChanged, &Form1Model::volumeTextChanged})
        readoutWatch_.push_back(QObject::connect(j_.model, changed, j_.model, wakeMarquee));
}

NowPlaying::~NowPlaying()
{
    for (const QMetaObject::Connection &c : readoutWatch_)
        QObject::disconnect(c);
}

void NowPlaying::followJukebox()
{
    // What it writes (the time texts) is read only by the marquee, which a change wakes
    // from its rest, and the mini window, whose timer never rests: a tick that wrote may
    // rest too.
    follow(*j_.jukeboxPlayer);
    if (!j_.timers)
        return;
    if (const std::optional<int> ms = quietFor(*j_.jukeboxPlayer))
        j_.timers->rest(j_.timerIds.timer11, *ms);
}

std::optional<int> NowPlaying::quietFor(const MediaPlayer &player)
{
    const double length = player.duration();
    if (player.playState() != MediaPlayer::PlayState::Playing) {
        // Nothing moves until the user or the player does something. A length still to come
        // may be read without a message, so only a known one, or no file, lets it rest.
        if (length > 0 || player.url().isEmpty())
            return TimerTable::kUntilSomethingHappens;
        return std::nullopt;
    }
    const double position = player.currentPosition();
    if (!(length > 0) || !std::isfinite(position) || position < 0)
        return std::nullopt;
    // The whole seconds shown are rounded: they change as the position passes the next half.
    // One look just after that shows the new second; a look before it would find nothing.
    const double next = std::nearbyint(position) + 0.5;
    const int ms = int(std::lround((next - position) * 1000)) - player.positionAgeMs() + kLateMs;
    // A look that came too soon all the same waits until the player asks its back end
    // again; the hold is counted in whole milliseconds, so a tick on its last one still does.
    const int held = player.positionHeldForMs();
    return std::max({ms, held > 0 ? held + 1 : 0, 0});
}

void NowPlaying::followSearchPlayer() { follow(*j_.effectsPlayer); }

void NowPlaying::follow(MediaPlayer &player)
{
    const double position = player.currentPosition(); // seconds
    const double length = player.duration();          // seconds
    const int value = TimeTexts::wholeSeconds(position);
    const int max = TimeTexts::wholeSeconds(length);
    // Every tick: the user may have dragged the slider, or it refused a value out of range.
    view_.showTrackPosition(value, max);
    if (!(length > 0)) {
        // Some streams never tell their length. Once such a file has clearly begun to play,
        // its own position shows, not the times of the file before it.
        if (player.playState() != MediaPlayer::PlayState::Playing || !(position >= kLengthGraceSeconds))
            return;
        if (value == shownElapsed_ && shownTotal_ == kUnknownTotal)
            return;
        shownElapsed_ = value;
        shownTotal_ = kUnknownTotal;
        j_.model->setElapsedText(TimeTexts::elapsed(value));
        j_.model->setTotalTimeText(TimeTexts::unknownTotal());
        return;
    }
    // The texts change once a second; the follower asks forty times.
    if (value == shownElapsed_ && max == shownTotal_)
        return;
    shownElapsed_ = value;
    shownTotal_ = max;
    j_.model->setElapsedText(TimeTexts::elapsed(value));
    j_.model->setTotalTimeText(TimeTexts::total(max));
}

void NowPlaying::jukeboxMarquee()
{
    // The marquee moves on every tick, its position counting on even with no title. With
    // no title it shows nothing and may rest until something happens, counting the ticks
    // it skipped in at its next. What it writes, the title and read-out labels, no resting
    // timer reads: its ticks leave them resting.
    if (!j_.timers || !j_.timerIds.timer16.isValid()) {
        runMarquee(jukeboxMarquee_, *j_.jukeboxPlayer, QString());
        return;
    }
    jukeboxMarquee_.skip(j_.timers->skippedTicks(j_.timerIds.timer16));
    runMarquee(jukeboxMarquee_, *j_.jukeboxPlayer, QString());
    j_.timers->rest(j_.timerIds.timer16, j_.jukeboxPlayer->url().isEmpty() ? TimerTable::kUntilSomethingHappens : 0);
}

void NowPlaying::searchMarquee()
{
    // While a search result plays the jukebox is held stopped at its start.
    transport_.stop();
    runMarquee(searchMarquee_, *j_.effectsPlayer, QStringLiteral("Now Playing  "));
}

void NowPlaying::runMarquee(Marquee &marquee, const MediaPlayer &player, const QString &prefix)
{
    const Marquee::Frame frame = marquee.step(player.url());
    const QString text = prefix + frame.text;
    view_.showTitle(text, frame.alignment | Qt::AlignVCenter);
    copyReadouts();
}

void NowPlaying::copyReadouts()
{
    const Form1Model &m = *j_.model;
    shownElapsedText_ = m.elapsedText();
    shownTotalText_ = m.totalTimeText();
    shownVolumeText_ = m.volumeText();
    view_.showReadouts(shownElapsedText_, shownTotalText_, shownVolumeText_);
}

bool NowPlaying::searchAddButton()
{
    if (!view_.hasSearchPanel())
        return false;
    // The status text changes only through the search's own doings; the search player's
    // position moves by itself.
    if (view_.searchStatus().isEmpty()) {
        view_.setSearchAddShown(false);
        return false;
    }
    if (j_.effectsPlayer->currentPosition() != 0)
        view_.setSearchAddShown(true);
    return true;
}

bool NowPlaying::showVolume()
{
    const QString text = QString::number(j_.jukeboxPlayer->volume()) + QStringLiteral(" %");
    const bool changed = text != j_.model->volumeText();
    j_.model->setVolumeText(text);
    return changed;
}

void NowPlaying::showWebAddress() { view_.showMessage(kWebAddress); }
