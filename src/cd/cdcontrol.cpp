#include "cd/cdcontrol.h"

#include "cd/cdview.h"
#include "platform/cddevice.h"
#include "platform/mediaplayer.h"
#include "platform/timertable.h"

const QString CdControl::kStatusTimer = QStringLiteral("MMControl1_StatusUpdate");
const QString CdControl::kLoadCd = QStringLiteral("Load CD");
const QString CdControl::kMusicCd = QStringLiteral("Music CD");

namespace {

struct ModeText
{
    int mode;
    const char *text;
};

// Modes the status label follows; any other mode leaves it as it is, so a paused disc
// still reads "Playing" and a closed device keeps its last text.
constexpr ModeText kModeTexts[] = {
    {CdDevice::Playing, "Playing"},
    {CdDevice::Seeking, "Seeking"},
    {CdDevice::Stopped, "Stopped"},
    {CdDevice::Ready, "Load CD"},
};

bool showsTrack(const QString &status)
{
    return status == QLatin1String("Playing") || status == QLatin1String("Seeking")
           || status == QLatin1String("Stopped");
}

QString detailsOf(const CdDevice::TrackText &text)
{
    if (text.performer.isEmpty())
        return text.title;
    if (text.title.isEmpty())
        return text.performer;
    return text.title + QStringLiteral(" \u2014 ") + text.performer;
}

} // namespace

CdControl::CdControl(CdDevice &device, MediaPlayer &jukebox, TimerTable &timers, CdView &view,
                     std::function<void()> hidePlaylistTitle)
    : device_(device), jukebox_(jukebox), timers_(timers), view_(view),
      hidePlaylistTitle_(std::move(hidePlaylistTitle)), status_(kLoadCd)
{
    statusTimer_ = timers_.add(kStatusTimer, kStatusIntervalMs, false, [this] { statusUpdate(); });
    view_.setStatusText(status_);
    view_.setTrackText(track_);
}

void CdControl::openCdDevice(const QString &drive)
{
    // No drive or no disc: the open fails silently and the bar stays for a later try.
    view_.setBarVisible(true);
    drive_ = drive;
    device_.open(drive);
    timers_.setEnabled(statusTimer_, true);
}

void CdControl::closeCdDevice()
{
    device_.close();
    view_.setBarVisible(false);
    timers_.setEnabled(statusTimer_, false);
}

bool CdControl::refreshCdStatus()
{
    const QString status = status_, track = track_, details = trackDetails_;
    refreshLabels();
    return status != status_ || track != track_ || details != trackDetails_;
}

void CdControl::refreshLabels()
{
    const int mode = device_.mode();
    for (const ModeText &entry : kModeTexts)
        if (entry.mode == mode)
            setStatus(QString::fromLatin1(entry.text));
    // A closed device has no track to read: the track label keeps its text.
    if (mode == CdDevice::NotOpen || !showsTrack(status_))
        return;
    const int track = device_.track();
    const QString text = QStringLiteral("Track: ") + QString::number(track);
    if (text != track_) {
        track_ = text;
        view_.setTrackText(track_);
    }
    const QString details = detailsOf(device_.trackText(track));
    if (details != trackDetails_) {
        trackDetails_ = details;
        view_.setTrackDetails(trackDetails_);
    }
}

void CdControl::musicCdFound() { setStatus(kMusicCd); }

void CdControl::shutdown()
{
    timers_.setEnabled(statusTimer_, false);
    device_.shutdown();
}

void CdControl::press(CdButton button)
{
    switch (button) {
    case CdButton::Previous: device_.previousTrack(); break;
    case CdButton::Next: device_.nextTrack(); break;
    case CdButton::Play:
        if (device_.mode() == CdDevice::NotOpen)
            device_.open(drive_); // a disc may have gone in since the device was opened
        device_.play();
        startedByUser();
        break;
    case CdButton::Pause: device_.pause(); break;
    case CdButton::Back: device_.seekBy(-kStepSeconds); break;
    case CdButton::Step: device_.seekBy(kStepSeconds); break;
    case CdButton::Stop: device_.stop(); break;
    case CdButton::Record: break; // an audio CD cannot be recorded
    case CdButton::Eject: device_.eject(); break;
    }
    timers_.setEnabled(statusTimer_, true);
    refreshCdStatus();
}

void CdControl::statusUpdate()
{
    // The jukebox closes the device and hides the bar without this control: no more events.
    if (!view_.barVisible()) {
        timers_.setEnabled(statusTimer_, false);
        return;
    }
    // The drive is polled on every tick; one that found nothing new leaves the others resting.
    if (!refreshCdStatus())
        timers_.rest(statusTimer_, 0);
}

void CdControl::startedByUser()
{
    refreshCdStatus();
    if (hidePlaylistTitle_)
        hidePlaylistTitle_();
    jukebox_.pause();
}

void CdControl::setStatus(const QString &text)
{
    if (text == status_)
        return;
    status_ = text;
    view_.setStatusText(status_);
}
