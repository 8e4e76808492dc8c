#pragma once

#include "jukebox/picturefolder.h"

#include <QImage>

class AlbumArtView;
class MediaPlayer;
class TimerTable;

// The album-art slideshow: every second the folder of the jukebox player's file is looked
// at for "*.jpg" pictures, every ten seconds the next of them is shown in the frame, and
// every twenty seconds the frame is hidden (the scan shows it again while pictures remain).
class AlbumArt
{
public:
    AlbumArt(const MediaPlayer &media, AlbumArtView &view);

    void attachTimers(TimerTable &timers); // Timer17 and Timer18

    void scan();        // Timer60, its first step
    void nextPicture(); // Timer18
    void hideFrame();   // Timer17

    int pictureCount() const { return count_; }
    // The last picture shown; null while the box still holds its default picture.
    const QImage &picture() const { return picture_; }

    // Decodes `path` straight to `size` (pixels, stretched), so a huge scan never holds its
    // full-size pixels; null when the file cannot be read as a picture.
    static QImage readScaled(const QString &path, const QSize &size);

private:
    void showSelected();

    const MediaPlayer &media_;
    AlbumArtView &view_;
    PictureFolder list_;  // the hidden picture list `f`
    int selected_ = -1;   // index into the list, -1 for none
    int count_ = 0;       // entries after the last successful scan
    QImage picture_;
};
