#pragma once

#include "jukebox/nowplayingview.h"
#include "jukebox/transportview.h"

#include <QPointer>

class AlbumArtFrame;
class CdPanel;
class ControlStrip;
class NowPlayingStrip;
class PlaylistPanel;
class SearchPanel;
class QWidget;

// The jukebox's part of the dashboard as the transport and the now-playing read-outs see
// it, put together from the controls the panels hand out.
class JukeboxScreen : public TransportView, public NowPlayingView
{
public:
    struct Panels
    {
        PlaylistPanel *playlist;   // Frame2
        QWidget *transport;        // Frame3
        NowPlayingStrip *strip;    // Picture10
        QWidget *stripes;          // Picture14
        ControlStrip *controls;    // Picture8
        AlbumArtFrame *albumArt;   // Frame6
        CdPanel *cd;               // Frame8
        QWidget *speedDisplay;     // MorphDisplay10
    };

    explicit JukeboxScreen(const Panels &panels) : p_(panels) {}
    // The search panel comes after the jukebox's controllers, which it uses.
    void setSearchPanel(SearchPanel *search) { search_ = search; }

    void setShown(TransportPiece piece, bool shown) override;
    int timeSliderValue() const override;
    void setTimeSliderValue(int seconds) override;
    void setTimeSliderMax(int seconds) override;

    void showTrackPosition(int seconds, int lengthSeconds) override;
    void showTitle(const QString &text, Qt::Alignment alignment) override;
    void showReadouts(const QString &elapsed, const QString &total, const QString &volume) override;
    void showMessage(const QString &text) override;
    bool hasSearchPanel() const override { return search_; }
    QString searchStatus() const override;
    void setSearchAddShown(bool shown) override;

private:
    QWidget *piece(TransportPiece piece) const;

    Panels p_;
    QPointer<SearchPanel> search_;
};
