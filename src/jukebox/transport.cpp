#include "jukebox/transport.h"

#include "model/form1model.h"
#include "jukebox/playlistbox.h"
#include "platform/cddevice.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/mediaplayer.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

namespace {

constexpr int kVolumeStep = 10; // per press of VOL+ or VOL-, on the 0..100 scale
// Failures in a row, within this many milliseconds, before the continuous step asks whether
// there is an output at all: while a sound server is down every file fails at once.
constexpr int kFailuresInARow = 3;
constexpr qint64 kFailureWindowMs = 5000;

using enum TransportPiece;

} // namespace

Transport::Transport(const Jukebox &jukebox, TransportView &view, const Clock &clock,
                     std::function<void()> reconnectDevices, std::function<bool()> outputAvailable)
    : j_(jukebox), view_(view), clock_(clock), reconnectDevices_(std::move(reconnectDevices)),
      outputAvailable_(std::move(outputAvailable))
{
}

void Transport::setShown(std::initializer_list<TransportPiece> pieces, bool shown)
{
    for (TransportPiece piece : pieces)
        view_.setShown(piece, shown);
}

void Transport::forgetFailures()
{
    failures_.clear();
    waitingRow_ = -1;
}

void Transport::selectFromCode(int row)
{
    j_.playlist->select(row);
    j_.model->setJukeboxFile(j_.jukeboxPlayer->url());
    j_.playlist->horizental();
}

void Transport::closeCdDevice()
{
    j_.cd->close();
    view_.setShown(MMControl1, false);
}

void Transport::startEntry(const QString &path)
{
    // The jukebox and the CD never sound together, whichever way the jukebox starts.
    closeCdDevice();
    j_.jukeboxPlayer->setUrl(path);
    j_.jukeboxPlayer->play();
}

void Transport::play()
{
    closeCdDevice();
    j_.jukeboxPlayer->setEnabled(true);
    j_.timers->setEnabled(j_.timerIds.timer11, true);
    j_.timers->setEnabled(j_.timerIds.timer16, true);
    j_.timers->setEnabled(j_.timerIds.timer21, false);
    j_.timers->setEnabled(j_.timerIds.timer23, false);
    setShown({Lbltitle, Frame6, Frame2, Frame3, Picture10, Picture14, Command35, Command17, Playlist}, true);
    view_.setShown(MorphDisplay10, false);
    j_.playlist->horizental();
    forgetFailures();

    // Loading the file again starts it from its beginning; the slider then says where to go.
    j_.model->setJukeboxFile(j_.jukeboxPlayer->url());
    j_.jukeboxPlayer->setUrl(j_.model->jukeboxFile());
    if (j_.model->jukeboxFile().isEmpty()) {
        j_.dialogs->message(QStringLiteral("No file to play"), QStringLiteral("Error"));
        return;
    }
    j_.jukeboxPlayer->play();
    j_.jukeboxPlayer->setCurrentPosition(view_.timeSliderValue());
}

void Transport::dropNext()
{
    shuffleAhead_ = -1;
    j_.jukeboxPlayer->setNext(QString());
}

void Transport::pause()
{
    if (j_.playlist->count() >= 1 && !j_.model->jukeboxFile().isEmpty())
        j_.jukeboxPlayer->pause();
}

void Transport::stop()
{
    setShown({Frame6, Lbltitle, Cont, Shuff}, false);
    view_.setShown(MorphDisplay10, true);

    // Paused at the start rather than stopped, so the continuous and shuffle steps leave it.
    dropNext();
    j_.jukeboxPlayer->setEnabled(false);
    j_.jukeboxPlayer->pause();
    view_.setTimeSliderValue(0);
    j_.jukeboxPlayer->setCurrentPosition(view_.timeSliderValue());

    // The search marquee stops the jukebox every 850 ms, and a failing mixer check shows a
    // modal message behind which timers go on: without this guard each tick would open
    // another message inside the last, without end.
    if (reconnectDevices_ && !reconnecting_) {
        reconnecting_ = true;
        reconnectDevices_();
        reconnecting_ = false;
    }
}

void Transport::next()
{
    setShown({Picture14, Frame2, Frame3, Playlist, Picture10}, true);
    view_.setShown(MorphDisplay10, false);
    j_.jukeboxPlayer->setEnabled(true);
    const int row = j_.playlist->selectedIndex() + 1;
    if (row >= j_.playlist->count())
        return;
    selectFromCode(row);
    playSelected();
}

void Transport::back()
{
    setShown({Picture14, Frame2, Playlist, Picture10}, true);
    view_.setShown(MorphDisplay10, false);
    const int selected = j_.playlist->selectedIndex();
    if (selected < 0)
        return;
    selectFromCode(selected - 1);
    playSelected();
}

void Transport::playSelected()
{
    forgetFailures();
    // With nothing selected the entry is "", which unloads the player: playback stops.
    startEntry(j_.playlist->entry(j_.playlist->selectedIndex()));
    j_.model->setJukeboxFile(j_.jukeboxPlayer->url());
}

void Transport::playEntry(int row)
{
    j_.model->setJukeboxFile(j_.playlist->entry(row));
    forgetFailures();
    closeCdDevice();
    j_.jukeboxPlayer->setUrl(j_.model->jukeboxFile());
    if (j_.model->jukeboxFile().isEmpty()) {
        j_.dialogs->message(QStringLiteral("No file to play"), QStringLiteral("Error"));
        return;
    }
    j_.jukeboxPlayer->play();
    view_.setTimeSliderMax(int(std::nearbyint(j_.jukeboxPlayer->duration())));
}

// CONT and SHUFFLE are mirror images: the other mode goes off; this one goes on with its
// indicator, or off leaving the indicators as they are.
void Transport::toggleMode(TimerTable::Handle mode, TransportPiece indicator, TimerTable::Handle other,
                           TransportPiece otherIndicator)
{
    dropNext(); // the mode that picked it is over, or the other one picks now
    j_.timers->setEnabled(other, false);
    if (j_.timers->isEnabled(mode)) {
        j_.timers->setEnabled(mode, false);
        return;
    }
    j_.timers->setEnabled(mode, true);
    view_.setShown(otherIndicator, false);
    view_.setShown(indicator, true);
}

void Transport::toggleContinuous() { toggleMode(j_.timerIds.timer13, Cont, j_.timerIds.timer12, Shuff); }

void Transport::toggleShuffle() { toggleMode(j_.timerIds.timer12, Shuff, j_.timerIds.timer13, Cont); }

void Transport::stepVolume(int delta) { j_.jukeboxPlayer->setVolume(std::clamp(j_.jukeboxPlayer->volume() + delta, 0, 100)); }

void Transport::volumeUp() { stepVolume(kVolumeStep); }

void Transport::volumeDown() { stepVolume(-kVolumeStep); }

void Transport::seek(int seconds) { j_.jukeboxPlayer->setCurrentPosition(seconds); }

void Transport::setBalance(int value)
{
    if (!j_.jukeboxPlayer->setBalance(value))
        j_.dialogs->message(QStringLiteral("Err"), QCoreApplication::applicationName());
}

bool Transport::holdForOutput()
{
    if (waitingRow_ >= 0) {
        if (outputAvailable_ && !outputAvailable_())
            return true;
        const int row = std::exchange(waitingRow_, -1);
        failures_.clear();
        if (row >= j_.playlist->count())
            return false;
        selectFromCode(row);
        startEntry(j_.playlist->entry(row));
        j_.model->setJukeboxFile(j_.jukeboxPlayer->url());
        return true;
    }
    if (!j_.jukeboxPlayer->failed()) {
        failures_.clear();
        return false;
    }
    const QDateTime now = clock_.now();
    failures_.append(now);
    while (failures_.size() > kFailuresInARow)
        failures_.removeFirst();
    if (failures_.size() < kFailuresInARow || failures_.first().msecsTo(now) > kFailureWindowMs || !outputAvailable_
        || outputAvailable_())
        return false;
    waitingRow_ = j_.playlist->selectedIndex();
    return true;
}

bool Transport::continuousOn() const { return j_.timers->isEnabled(j_.timerIds.timer13); }

bool Transport::shuffleOn() const { return j_.timers->isEnabled(j_.timerIds.timer12); }

void Transport::lookAheadContinuous()
{
    // A paused entry keeps what was handed ahead; stop() drops it.
    if (j_.jukeboxPlayer->playState() != MediaPlayer::PlayState::Playing)
        return;
    const int row = j_.playlist->selectedIndex() + 1;
    j_.jukeboxPlayer->setNext(waitingRow_ < 0 && row < j_.playlist->count() ? j_.playlist->entry(row) : QString());
}

void Transport::continuousStep()
{
    if (j_.jukeboxPlayer->playState() != MediaPlayer::PlayState::Stopped) {
        // Again on every tick: the selection or the list may have changed since.
        lookAheadContinuous();
        return quietTick(j_.timerIds.timer13);
    }
    const int row = j_.playlist->selectedIndex() + 1;
    if (waitingRow_ < 0 && row >= j_.playlist->count())
        return quietTick(j_.timerIds.timer13); // after the last entry playback ends
    if (holdForOutput())
        return;
    selectFromCode(row);
    startEntry(j_.playlist->entry(row));
    j_.model->setJukeboxFile(j_.jukeboxPlayer->url());
    lookAheadContinuous();
}

void Transport::quietTick(TimerTable::Handle timer)
{
    // Nothing changed: the timers resting meanwhile may go on resting.
    if (j_.timers && timer.isValid())
        j_.timers->rest(timer, 0);
}

int Transport::shuffleIndex(int count, double r) { return std::clamp(int(std::floor(count * r)), 0, count - 1); }

int Transport::drawShuffle(int count) const
{
    // Seeded afresh from the clock on every pick; the entry just played may come again.
    std::mt19937_64 generator(quint64(clock_.now().toMSecsSinceEpoch()));
    const double r = std::uniform_real_distribution<double>(0.0, 1.0)(generator);
    return shuffleIndex(count, r);
}

void Transport::lookAheadShuffle()
{
    const int count = j_.playlist->count();
    if (count == 0)
        return dropNext();
    if (j_.jukeboxPlayer->playState() != MediaPlayer::PlayState::Playing)
        return;
    // Drawn once per entry, and again only when the list's length changed meanwhile.
    if (shuffleAhead_ < 0 || shuffleAheadCount_ != count) {
        shuffleAhead_ = drawShuffle(count);
        shuffleAheadCount_ = count;
    }
    j_.jukeboxPlayer->setNext(j_.playlist->entry(shuffleAhead_));
}

void Transport::shuffleStep()
{
    const int count = j_.playlist->count();
    if (j_.jukeboxPlayer->playState() != MediaPlayer::PlayState::Stopped || count == 0) {
        lookAheadShuffle();
        return quietTick(j_.timerIds.timer12);
    }
    const int row = shuffleAhead_ >= 0 && shuffleAheadCount_ == count ? shuffleAhead_ : drawShuffle(count);
    shuffleAhead_ = -1;
    selectFromCode(row);
    startEntry(j_.playlist->entry(row));
    j_.model->setJukeboxFile(j_.jukeboxPlayer->url());
    lookAheadShuffle();
}
