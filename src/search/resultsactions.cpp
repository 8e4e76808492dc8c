/*
 * Carries out the user's actions on the results list between the search view, the jukebox host and
 * the controller's model. A double-click hands over to the second player and plays the selected
 * row. STOP and EXIT both stop that player, restore its volume and reconnect the devices; STOP
 * then restarts the jukebox on the playlist's selected entry, while EXIT hides the panel.
 */
#include "search/resultsactions.h"

#include "platform/mediaplayer.h"
#include "search/searchcontroller.h"
#include "search/searchhost.h"
#include "search/searchview.h"

namespace {

const QColor kPlayingColor(255, 255, 0); // yellow

} // namespace

ResultsActions::ResultsActions(SearchView &view, SearchHost &host, SearchController &search)
    : view_(view), host_(host), search_(search)
{
}

QString ResultsActions::selectedPath() const
{
    const int row = view_.selectedRow();
    SearchResultsModel &model = search_.model();
    // The range check turns both -1 (no selection) and a row beyond the current model into an
    // empty path.
    return row >= 0 && row < model.rowCount() ? model.row(row).fullPath() : QString();
}

void ResultsActions::columnClick(int column)
{
    search_.model().clickColumn(column);
    view_.showSortIndicator(search_.model().sortColumn(), search_.model().sortOrder());
    // The jukebox is paused after every sort.
    host_.pauseJukebox();
}

void ResultsActions::doubleClick()
{
    host_.handOverToSecondPlayer();
    view_.setStatusColor(kPlayingColor);
    const QString path = selectedPath();
    // With no row selected, the jukebox is still held and the colour still set, but the second
    // player is left alone.
    if (path.isEmpty())
        return;
    view_.setStatus(path);
    MediaPlayer &second = host_.secondPlayer();
    second.setUrl(path);
    host_.closeCdDevice();
    host_.matchJukeboxLoudness();
    // The player is enabled only after its file, the CD close and the loudness match are all in
    // place.
    second.setEnabled(true);
    second.play();
    view_.showStopButton();
}

void ResultsActions::add()
{
    QStringList paths;
    const QString path = selectedPath();
    // A path is added only when the last search found something, the status is not empty and a row
    // is selected. Otherwise an empty list goes through, which still repaints and deduplicates the
    // playlist.
    if (search_.foundCount() >= 1 && !view_.status().isEmpty() && !path.isEmpty())
        paths << path;
    host_.addToPlaylist(paths);
}

void ResultsActions::stop()
{
    MediaPlayer &second = host_.secondPlayer();
    second.stop();
    // The jukebox's file comes from the playlist's selection before the devices are reconnected
    // and the jukebox is started on it.
    host_.setJukeboxFile(host_.selectedPlaylistEntry());
    second.stop();
    host_.restoreSecondPlayerVolume();
    // When reconnecting fails, the jukebox is not restarted and the status keeps the found path.
    if (!host_.reconnectDevices())
        return;
    host_.startJukebox(host_.jukeboxFile());
    view_.setStatus(QString());
}

void ResultsActions::exit()
{
    host_.setJukeboxFile(host_.selectedPlaylistEntry());
    view_.setStatus(QString());
    host_.secondPlayer().stop();
    host_.restoreSecondPlayerVolume();
    // The panel stays shown when reconnecting fails.
    if (host_.reconnectDevices())
        view_.hidePanel();
}
