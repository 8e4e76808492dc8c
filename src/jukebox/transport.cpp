#include "jukebox/transport.h"

#include "controls/slider/slider.h"
#include "jukebox/playlistbox.h"
#include "platform/cddevice.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/mediaplayer.h"
#include "platform/namedwidgets.h"
#include "platform/timertable.h"

#include <QCoreApplication>
#include <QLabel>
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

const QString kContinuousTimer = QStringLiteral("Timer13");
const QString kShuffleTimer = QStringLiteral("Timer12");

Slider *timeSlider(const QWidget *form) { return NamedWidgets::find<Slider>(form, QStringLiteral("TimeSlider")); }

} // namespace

Transport::Transport(const Jukebox &jukebox, const Clock &clock, std::function<void()> reconnectDevices,
                     std::function<bool()> outputAvailable)
    : j_(jukebox), clock_(clock), reconnectDevices_(std::move(reconnectDevices)),
      outputAvailable_(std::move(outputAvailable))
{
}

void Transport::forgetFailures()
{
    failures_.clear();
    waitingRow_ = -1;
}

void Transport::selectFromCode(int row)
{
    j_.playlist->select(row);
    j_.songTitle->setText(j_.media->url());
    j_.playlist->horizental();
}

void Transport::closeCdDevice()
{
    j_.cd->close();
    NamedWidgets::hide(j_.form, {"MMControl1"});
}

void Transport::play()
{
    closeCdDevice();
    j_.media->setEnabled(true);
    j_.timers->setEnabled(QStringLiteral("Timer11"), true);
    j_.timers->setEnabled(QStringLiteral("Timer16"), true);
    j_.timers->setEnabled(QStringLiteral("Timer21"), false);
    j_.timers->setEnabled(QStringLiteral("Timer23"), false);
    NamedWidgets::show(j_.form, {"lbltitle", "Frame6", "Frame2", "Frame3", "Picture10", "Picture14", "Command35",
                                 "Command17", "Playlist"});
    NamedWidgets::hide(j_.form, {"MorphDisplay10"});
    j_.playlist->horizental();
    forgetFailures();

    // Loading the file again starts it from its beginning; the slider then says where to go.
    j_.songTitle->setText(j_.media->url());
    j_.media->setUrl(j_.songTitle->text());
    if (j_.songTitle->text().isEmpty()) {
        j_.dialogs->message(QStringLiteral("No file to play"), QStringLiteral("Error"));
        return;
    }
    j_.media->play();
    if (Slider *slider = timeSlider(j_.form))
        j_.media->setCurrentPosition(slider->value());
}

void Transport::pause()
{
    if (j_.playlist->count() >= 1 && !j_.songTitle->text().isEmpty())
        j_.media->pause();
}

void Transport::stop()
{
    NamedWidgets::hide(j_.form, {"f", "Frame6", "lbltitle", "cont", "shuff"});
    NamedWidgets::show(j_.form, {"MorphDisplay10"});

    // Paused at the start rather than stopped, so the continuous and shuffle steps leave it.
    j_.media->setEnabled(false);
    j_.media->pause();
    Slider *slider = timeSlider(j_.form);
    if (slider)
        slider->setValue(0);
    j_.media->setCurrentPosition(slider ? slider->value() : 0);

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
    NamedWidgets::show(j_.form, {"Picture14", "Frame2", "Frame3", "Playlist", "Picture10"});
    NamedWidgets::hide(j_.form, {"MorphDisplay10"});
    j_.media->setEnabled(true);
    const int row = j_.playlist->selectedIndex() + 1;
    if (row >= j_.playlist->count())
        return;
    selectFromCode(row);
    playSelected();
}

void Transport::back()
{
    NamedWidgets::show(j_.form, {"Picture14", "Frame2", "Playlist", "Picture10"});
    NamedWidgets::hide(j_.form, {"MorphDisplay10"});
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
    j_.media->setUrl(j_.playlist->entry(j_.playlist->selectedIndex()));
    j_.media->play();
    j_.songTitle->setText(j_.media->url());
}

void Transport::playEntry(int row)
{
    j_.songTitle->setText(j_.playlist->entry(row));
    forgetFailures();
    closeCdDevice();
    j_.media->setUrl(j_.songTitle->text());
    if (j_.songTitle->text().isEmpty()) {
        j_.dialogs->message(QStringLiteral("No file to play"), QStringLiteral("Error"));
        return;
    }
    j_.media->play();
    if (Slider *slider = timeSlider(j_.form))
        slider->setMax(int(std::nearbyint(j_.media->duration())));
}

namespace {

struct Mode
{
    const QString &timer;
    const char *indicator;
};

// CONT and SHUFFLE are mirror images: the other mode goes off; this one goes on with its
// indicator, or off leaving the indicators as they are.
void toggleMode(TimerTable &timers, const QWidget *form, const Mode &mode, const Mode &other)
{
    timers.setEnabled(other.timer, false);
    if (timers.isEnabled(mode.timer)) {
        timers.setEnabled(mode.timer, false);
        return;
    }
    timers.setEnabled(mode.timer, true);
    NamedWidgets::hide(form, {other.indicator});
    NamedWidgets::show(form, {mode.indicator});
}

} // namespace

void Transport::toggleContinuous()
{
    toggleMode(*j_.timers, j_.form, {kContinuousTimer, "cont"}, {kShuffleTimer, "shuff"});
}

void Transport::toggleShuffle()
{
    toggleMode(*j_.timers, j_.form, {kShuffleTimer, "shuff"}, {kContinuousTimer, "cont"});
}

void Transport::stepVolume(int delta) { j_.media->setVolume(std::clamp(j_.media->volume() + delta, 0, 100)); }

void Transport::volumeUp() { stepVolume(kVolumeStep); }

void Transport::volumeDown() { stepVolume(-kVolumeStep); }

void Transport::seek(int seconds) { j_.media->setCurrentPosition(seconds); }

void Transport::setBalance(int value)
{
    if (!j_.media->setBalance(value))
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
        j_.media->setUrl(j_.playlist->entry(row));
        j_.songTitle->setText(j_.media->url());
        j_.media->play();
        return true;
    }
    if (!j_.media->failed()) {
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

bool Transport::continuousOn() const { return j_.timers->isEnabled(kContinuousTimer); }

bool Transport::shuffleOn() const { return j_.timers->isEnabled(kShuffleTimer); }

void Transport::continuousStep()
{
    if (j_.media->playState() != MediaPlayer::PlayState::Stopped)
        return;
    const int row = j_.playlist->selectedIndex() + 1;
    if (waitingRow_ < 0 && row >= j_.playlist->count())
        return; // after the last entry playback ends
    if (holdForOutput())
        return;
    selectFromCode(row);
    j_.media->setUrl(j_.playlist->entry(row));
    j_.songTitle->setText(j_.media->url());
    j_.media->play();
}

int Transport::shuffleIndex(int count, double r) { return std::clamp(int(std::floor(count * r)), 0, count - 1); }

void Transport::shuffleStep()
{
    const int count = j_.playlist->count();
    if (j_.media->playState() != MediaPlayer::PlayState::Stopped || count == 0)
        return;
    // Seeded afresh from the clock on every pick; the entry just played may come again.
    std::mt19937_64 generator(quint64(clock_.now().toMSecsSinceEpoch()));
    const double r = std::uniform_real_distribution<double>(0.0, 1.0)(generator);
    const int row = shuffleIndex(count, r);
    selectFromCode(row);
    j_.media->setUrl(j_.playlist->entry(row));
    j_.media->play();
    j_.songTitle->setText(j_.media->url());
}
