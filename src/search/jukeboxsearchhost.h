#pragma once

#include "jukebox/jukebox.h"
#include "search/searchhost.h"

#include <functional>

class TransportView;

// The search's view of the main window's jukebox.
class JukeboxSearchHost : public SearchHost
{
public:
    // `reconnectDevices` is the start-up's tray, CD and mixer steps, as "STOP" repeats them.
    JukeboxSearchHost(const Jukebox &jukebox, TransportView &view, std::function<bool()> reconnectDevices);

    void stopJukebox() override;
    void handOverToSecondPlayer() override;
    void pauseJukebox() override;
    void startJukebox(const QString &path) override;
    void closeCdDevice() override;
    MediaPlayer &secondPlayer() override;
    void matchJukeboxLoudness() override;
    void restoreSecondPlayerVolume() override;
    QString selectedPlaylistEntry() const override;
    void setJukeboxFile(const QString &path) override;
    QString jukeboxFile() const override;
    void addToPlaylist(const QStringList &paths) override;
    bool reconnectDevices() override;
    Dialogs &dialogs() override;

private:
    void holdJukeboxAtStart();

    Jukebox j_;
    TransportView &view_;
    std::function<bool()> reconnectDevices_;
    int ownVolume_ = -1; // the second player's own volume (0..100) while a found file plays; -1 otherwise
};
