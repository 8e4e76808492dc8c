#pragma once

#include <QObject>

class PlaylistAdder;
class PlaylistBox;

// Files, folders and playlists dragged from a file manager onto the playlist are added as
// "Add" does; nothing starts playing.
class PlaylistDropTarget : public QObject
{
    Q_OBJECT
public:
    PlaylistDropTarget(PlaylistBox *playlist, PlaylistAdder &adder);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PlaylistAdder &adder_;
};
