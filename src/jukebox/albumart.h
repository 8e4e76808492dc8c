#pragma once

#include "jukebox/picturedecoder.h"
#include "jukebox/picturefolder.h"
#include "platform/timertable.h"

#include <QImage>
#include <memory>

class AlbumArtView;
class MediaPlayer;

// The album-art slideshow: every second the folder of the jukebox player's file is looked
// at for "*.jpg" pictures, every ten seconds the next of them is shown in the frame, and
// every twenty seconds the frame is hidden (the scan shows it again while pictures remain).
class AlbumArt
{
public:
    AlbumArt(const MediaPlayer &jukeboxPlayer, AlbumArtView &view,
             std::unique_ptr<PictureDecoder> decoder = std::make_unique<ImmediatePictureDecoder>());

    void attachTimers(TimerTable &timers, TimerTable::Handle timer17, TimerTable::Handle timer18);

    bool scan();        // Timer60, its first step; true when it changed anything
    void nextPicture(); // Timer18
    void hideFrame();   // Timer17

    int pictureCount() const { return count_; }
    // The last picture shown; null while the box still holds its default picture.
    const QImage &picture() const { return picture_; }

private:
    void showSelected();     // the frame shown, and the picture
    void loadSelected();     // the picture only
    void showFirstPicture(); // of a folder just pointed at, or the default without one

    const MediaPlayer &jukeboxPlayer_;
    AlbumArtView &view_;
    std::unique_ptr<PictureDecoder> decoder_; // pictures are decoded at the box's size
    PictureFolder list_;  // the hidden picture list `f`
    int selected_ = -1;   // index into the list, -1 for none
    int count_ = 0;       // entries after the last successful scan
    QImage picture_;
    TimerTable *timers_ = nullptr;
    TimerTable::Handle timer18_; // restarted when another folder's first picture shows
};
