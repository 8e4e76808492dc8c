#pragma once

#include "jukebox/jukebox.h"
#include "search/searchhost.h"

#include <QPointer>
#include <functional>

class Slider;
class QLabel;

// The search's view of the main window's jukebox.
class JukeboxSearchHost : public SearchHost
{
public:
    // `reconnectDevices` is the start-up's tray, CD and mixer steps, as "STOP" repeats them.
    JukeboxSearchHost(const Jukebox &jukebox, std::function<bool()> reconnectDevices);

    void stopJukebox() override;
    void handOverToSecondPlayer() override;
    void pauseJukebox() override;
    void startJukebox(const QString &path) override;
    void closeCdDevice() override;
    MediaPlayer &secondPlayer() override;
    QString selectedPlaylistEntry() const override;
    void setSongTitle(const QString &path) override;
    QString songTitle() const override;
    void addToPlaylist(const QStringList &paths) override;
    bool reconnectDevices() override;
    Dialogs &dialogs() override;

private:
    void holdJukeboxAtStart();
    void lookUpControls();

    Jukebox j_;
    std::function<bool()> reconnectDevices_;
    // The jukebox's own controls; the panels that hold them come before the search panel
    // but are looked up when first needed, so the order of building does not matter.
    QPointer<Slider> timeSlider_;
    QPointer<QWidget> title_;
    QPointer<QWidget> continuous_;
    QPointer<QWidget> shuffle_;
};
