#pragma once

#include <QFrame>

class PlaylistBox;
class QLabel;

// `Frame2`: the title marquee `lbltitle` above the `Playlist` list box.
class PlaylistPanel : public QFrame
{
    Q_OBJECT
public:
    explicit PlaylistPanel(QWidget *parent = nullptr);
    PlaylistBox *playlist() const { return playlist_; }
    QLabel *title() const { return title_; }

private:
    QLabel *title_;
    PlaylistBox *playlist_;
};
