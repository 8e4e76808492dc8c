/*
 * Presents the jukebox bundle and its transport view to the search through the SearchHost calls.
 * stopJukebox() and handOverToSecondPlayer() both start from holdJukeboxAtStart() and then differ
 * only in which timers they switch. ownVolume_ is shared by matchJukeboxLoudness() and
 * restoreSecondPlayerVolume(): the first saves the second player's volume once, and the second
 * puts it back and clears the saved value, so the two pair up around each found file's play. The
 * remaining methods pass straight through to the player, CD device, playlist, model and dialogs
 * held in the bundle.
 */
#include "search/jukeboxsearchhost.h"

#include "model/form1model.h"
#include "jukebox/playlistbox.h"
#include "jukebox/transportview.h"
#include "platform/cddevice.h"
#include "platform/mediaplayer.h"
#include "platform/timertable.h"

JukeboxSearchHost::JukeboxSearchHost(const Jukebox &jukebox, TransportView &view,
                                     std::function<bool()> reconnectDevices)
    : j_(jukebox), view_(view), reconnectDevices_(std::move(reconnectDevices))
{
}

// Sets the slider to 0 and then seeks the player to whatever the slider reports back, so the
// player and the slider end up at the same position.
void JukeboxSearchHost::holdJukeboxAtStart()
{
    view_.setShown(TransportPiece::Cont, false);
    view_.setShown(TransportPiece::Shuff, false);
    j_.jukeboxPlayer->setEnabled(false);
    j_.jukeboxPlayer->pause();
    view_.setTimeSliderValue(0);
    j_.jukeboxPlayer->setCurrentPosition(view_.timeSliderValue());
}

void JukeboxSearchHost::stopJukebox()
{
    holdJukeboxAtStart();
    j_.timers->setEnabled(j_.timerIds.timer12, false);
    j_.timers->setEnabled(j_.timerIds.timer13, false);
}

void JukeboxSearchHost::handOverToSecondPlayer()
{
    // Unlike stopJukebox(), this turns two timers off and two others on, and it also hides the
    // title piece.
    holdJukeboxAtStart();
    view_.setShown(TransportPiece::Lbltitle, false);
    j_.timers->setEnabled(j_.timerIds.timer11, false);
    j_.timers->setEnabled(j_.timerIds.timer16, false);
    j_.timers->setEnabled(j_.timerIds.timer21, true);
    j_.timers->setEnabled(j_.timerIds.timer23, true);
}

void JukeboxSearchHost::pauseJukebox() { j_.jukeboxPlayer->pause(); }

void JukeboxSearchHost::startJukebox(const QString &path) { j_.jukeboxPlayer->setUrl(path); }

void JukeboxSearchHost::closeCdDevice()
{
    j_.cd->close();
    view_.setShown(TransportPiece::MMControl1, false);
}

MediaPlayer &JukeboxSearchHost::secondPlayer() { return *j_.effectsPlayer; }

void JukeboxSearchHost::matchJukeboxLoudness()
{
    // The second player's own 50 is 18 dB below the jukebox's 100 through the volume curve:
    // a preview would sound far quieter than the same file in the playlist.
    MediaPlayer &second = *j_.effectsPlayer;
    // The volume is saved only when nothing is saved yet. If a second double-click came while a
    // found file played, it would otherwise save the jukebox's volume as the player's own.
    if (ownVolume_ < 0)
        ownVolume_ = second.volume();
    second.setVolume(j_.jukeboxPlayer->volume());
}

void JukeboxSearchHost::restoreSecondPlayerVolume()
{
    // A restore with no earlier match does nothing. Putting -1 back lets the next match save
    // afresh.
    if (ownVolume_ < 0)
        return;
    j_.effectsPlayer->setVolume(ownVolume_);
    ownVolume_ = -1;
}

// Reads the playlist entry at whatever index the playlist reports as selected.
QString JukeboxSearchHost::selectedPlaylistEntry() const { return j_.playlist->entry(j_.playlist->selectedIndex()); }

void JukeboxSearchHost::setJukeboxFile(const QString &path) { j_.model->setJukeboxFile(path); }

QString JukeboxSearchHost::jukeboxFile() const { return j_.model->jukeboxFile(); }

void JukeboxSearchHost::addToPlaylist(const QStringList &paths)
{
    // The order is repaint, append, then remove duplicates, so a path that is already listed is
    // not left in twice.
    j_.playlist->update();
    j_.playlist->appendEntries(paths);
    j_.playlist->removeDuplicates();
}

// With no function given, reconnecting counts as a success, so STOP restarts the jukebox and EXIT
// hides the panel.
bool JukeboxSearchHost::reconnectDevices() { return reconnectDevices_ ? reconnectDevices_() : true; }

Dialogs &JukeboxSearchHost::dialogs() { return *j_.dialogs; }
