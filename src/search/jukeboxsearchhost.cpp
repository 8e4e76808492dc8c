#include "search/jukeboxsearchhost.h"

#include "controls/slider/slider.h"
#include "jukebox/playlistbox.h"
#include "platform/cddevice.h"
#include "platform/mediaplayer.h"
#include "platform/namedwidgets.h"
#include "platform/timertable.h"

#include <QLabel>

JukeboxSearchHost::JukeboxSearchHost(const Jukebox &jukebox, std::function<bool()> reconnectDevices)
    : j_(jukebox), reconnectDevices_(std::move(reconnectDevices))
{
}

void JukeboxSearchHost::lookUpControls()
{
    if (!timeSlider_)
        timeSlider_ = NamedWidgets::find<Slider>(j_.form, QStringLiteral("TimeSlider"));
    if (!title_)
        title_ = NamedWidgets::find(j_.form, QStringLiteral("lbltitle"));
    if (!continuous_)
        continuous_ = NamedWidgets::find(j_.form, QStringLiteral("cont"));
    if (!shuffle_)
        shuffle_ = NamedWidgets::find(j_.form, QStringLiteral("shuff"));
}

void JukeboxSearchHost::holdJukeboxAtStart()
{
    lookUpControls();
    if (continuous_)
        continuous_->hide();
    if (shuffle_)
        shuffle_->hide();
    j_.media->setEnabled(false);
    j_.media->pause();
    if (timeSlider_)
        timeSlider_->setValue(0);
    j_.media->setCurrentPosition(timeSlider_ ? timeSlider_->value() : 0);
}

void JukeboxSearchHost::stopJukebox()
{
    holdJukeboxAtStart();
    j_.timers->setEnabled(QStringLiteral("Timer12"), false);
    j_.timers->setEnabled(QStringLiteral("Timer13"), false);
}

void JukeboxSearchHost::handOverToSecondPlayer()
{
    holdJukeboxAtStart();
    if (title_)
        title_->hide();
    j_.timers->setEnabled(QStringLiteral("Timer11"), false);
    j_.timers->setEnabled(QStringLiteral("Timer16"), false);
    j_.timers->setEnabled(QStringLiteral("Timer21"), true);
    j_.timers->setEnabled(QStringLiteral("Timer23"), true);
}

void JukeboxSearchHost::pauseJukebox() { j_.media->pause(); }

void JukeboxSearchHost::startJukebox(const QString &path) { j_.media->setUrl(path); }

void JukeboxSearchHost::closeCdDevice()
{
    j_.cd->close();
    NamedWidgets::hide(j_.form, {"MMControl1"});
}

MediaPlayer &JukeboxSearchHost::secondPlayer() { return *j_.windowsMediaPlayer1; }

QString JukeboxSearchHost::selectedPlaylistEntry() const { return j_.playlist->entry(j_.playlist->selectedIndex()); }

void JukeboxSearchHost::setSongTitle(const QString &path) { j_.songTitle->setText(path); }

QString JukeboxSearchHost::songTitle() const { return j_.songTitle->text(); }

void JukeboxSearchHost::addToPlaylist(const QStringList &paths)
{
    j_.playlist->update();
    j_.playlist->appendEntries(paths);
    j_.playlist->removeDuplicates();
}

bool JukeboxSearchHost::reconnectDevices() { return reconnectDevices_ ? reconnectDevices_() : true; }

Dialogs &JukeboxSearchHost::dialogs() { return *j_.dialogs; }
