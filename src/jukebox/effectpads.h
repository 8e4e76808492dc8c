#pragma once

#include <QObject>

class MediaPlayer;
class QWidget;

// The ten sound-effect pads across the bottom of the DJ panel. Each plays its sound from
// the program folder on the second player, cutting off whatever that player was playing;
// the jukebox player and the decks are not touched, so the effect sounds over the music.
class EffectPads : public QObject
{
    Q_OBJECT
public:
    struct Pad
    {
        const char *name;    // the button's objectName
        const char *caption;
        int row;             // 1..2
        int column;          // 1..5
        const char *file;    // in the program folder
    };
    static const Pad kPads[10];

    EffectPads(QWidget *djPanel, MediaPlayer *player);

private:
    void play(const Pad &pad);

    MediaPlayer *player_;
};
