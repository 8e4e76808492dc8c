#pragma once

#include "jukebox/picturedecoder.h"
#include "jukebox/picturefolder.h"
#include "platform/filereads.h"
#include "platform/timertable.h"

#include <QImage>
#include <atomic>
#include <memory>

class AlbumArtView;
class MediaPlayer;

// The album-art slideshow: every second the folder of the jukebox player's file is looked
// at for "*.jpg" pictures, every ten seconds the next of them is shown in the frame, and
// every twenty seconds the frame is hidden (the scan shows it again while pictures remain).
// The folder is looked at where `folderReads` says: the program does it on a worker, since
// a folder on a network mount that stopped answering would hold the window every second.
class AlbumArt
{
public:
    AlbumArt(const MediaPlayer &jukeboxPlayer, AlbumArtView &view,
             std::unique_ptr<PictureDecoder> decoder = std::make_unique<ImmediatePictureDecoder>(),
             FileReads::Where folderReads = FileReads::Where::Here);

    void attachTimers(TimerTable &timers, TimerTable::Handle timer17, TimerTable::Handle timer18);

    // Timer60, its first step; true when it changed anything at once. A look still under way
    // is not asked again; one whose folder is no longer the player's is dropped.
    bool scan();
    void nextPicture(); // Timer18
    void hideFrame();   // Timer17

    int pictureCount() const { return count_; }
    // The last picture shown; null while the box still holds its default picture.
    const QImage &picture() const { return picture_; }

private:
    struct Look
    {
        QString folder;
        PictureFolder list; // the list as it was, pointed at `folder`
        PictureFolder::Result result;
    };
    bool land(Look look);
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
    FileReads reads_;
    // A look at the folder is under way; a look that finds nothing to hand over ends it on the worker.
    std::shared_ptr<std::atomic<bool>> looking_ = std::make_shared<std::atomic<bool>>(false);
    bool *changedNow_ = nullptr; // where a look that lands at once says whether it changed anything
};
