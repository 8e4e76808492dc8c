#include "jukebox/albumart.h"

#include "jukebox/albumartview.h"
#include "jukebox/getdirectory.h"
#include "platform/mediaplayer.h"
#include "platform/timertable.h"


AlbumArt::AlbumArt(const MediaPlayer &jukeboxPlayer, AlbumArtView &view, std::unique_ptr<PictureDecoder> decoder,
                   FileReads::Where folderReads)
    : jukeboxPlayer_(jukeboxPlayer), view_(view), decoder_(std::move(decoder)), reads_(folderReads)
{
    // The look comes back every second, nearly always finding the folder as it was: only
    // a look that changed what shows may end the other timers' rests.
    reads_.setQuiet();
}

void AlbumArt::attachTimers(TimerTable &timers, TimerTable::Handle timer17, TimerTable::Handle timer18)
{
    timers_ = &timers;
    timer18_ = timer18;
    timers.setHandler(timer17, [this] { hideFrame(); });
    timers.setHandler(timer18, [this] { nextPicture(); });
}

bool AlbumArt::scan()
{
    if (*looking_)
        return false;
    *looking_ = true;
    bool changed = false;
    changedNow_ = &changed;
    // Nearly every look finds the folder as it was; when landing that would change nothing
    // shown, the worker keeps it rather than wake the UI thread every second.
    const bool unchangedIsNothing = count_ == list_.entries().size()
                                    && !(count_ > 0 && jukeboxPlayer_.enabled() && !view_.isFrameShown());
    reads_.runUnlessNothing<Look>(
        [folder = getDirectory(jukeboxPlayer_.url()), list = list_, unchangedIsNothing,
         looking = looking_]() mutable -> std::optional<Look> {
            const PictureFolder::Result result = list.point(folder);
            if (result == PictureFolder::Result::Unchanged && unchangedIsNothing) {
                *looking = false;
                return std::nullopt;
            }
            return Look{folder, std::move(list), result};
        },
        [this](Look look) {
            *looking_ = false;
            const bool landed = land(std::move(look));
            if (changedNow_)
                *changedNow_ = landed;
            else if (landed && timers_)
                timers_->somethingHappened();
        });
    changedNow_ = nullptr;
    return changed;
}

bool AlbumArt::land(Look look)
{
    // The player moved on while the folder was looked at: the next scan looks at its folder.
    if (look.folder != getDirectory(jukeboxPlayer_.url()))
        return false;
    const QString selectedName = selected_ >= 0 ? list_.entries().value(selected_) : QString();
    const PictureFolder::Result result = look.result;
    list_ = std::move(look.list);
    bool newFolder = false;
    switch (result) {
    case PictureFolder::Result::Failed:
        return false; // nothing loaded, or a folder gone: count and list stay
    case PictureFolder::Result::NewFolder:
        selected_ = -1;
        newFolder = true;
        break;
    case PictureFolder::Result::Refreshed:
        // A picture added or removed keeps the one on show; if it went, the next tick
        // starts again from the first.
        selected_ = list_.entries().indexOf(selectedName);
        break;
    case PictureFolder::Result::Unchanged:
        break;
    }
    bool changed = result != PictureFolder::Result::Unchanged;
    if (count_ != list_.entries().size()) {
        count_ = int(list_.entries().size());
        view_.showCount(count_);
        changed = true;
    }
    if (newFolder)
        showFirstPicture();
    if (count_ > 0 && jukeboxPlayer_.enabled() && !view_.isFrameShown()) {
        view_.setFrameShown(true);
        changed = true;
    }
    return changed;
}

void AlbumArt::showFirstPicture()
{
    // Another album: its cover at once, not the last one's for up to ten seconds, and a
    // full ten seconds before the next.
    if (count_ == 0) {
        picture_ = QImage();
        view_.showPicture(picture_, QString()); // the default record
        return;
    }
    selected_ = 0;
    loadSelected();
    if (timers_ && timer18_.isValid() && timers_->isEnabled(timer18_)) {
        timers_->setEnabled(timer18_, false);
        timers_->setEnabled(timer18_, true);
    }
}

void AlbumArt::nextPicture()
{
    const int entries = int(list_.entries().size());
    if (entries == 0)
        return;
    selected_ = (selected_ < 0 || selected_ >= entries - 1) ? 0 : selected_ + 1;
    showSelected();
}

void AlbumArt::hideFrame()
{
    // Only a folder without pictures loses the frame: with pictures it would blink off
    // until the next scan brings it back.
    if (count_ == 0 && view_.isFrameShown())
        view_.setFrameShown(false);
}

void AlbumArt::showSelected()
{
    view_.setFrameShown(count_ > 0);
    loadSelected();
}

void AlbumArt::loadSelected()
{
    const QString folder = getDirectory(jukeboxPlayer_.url());
    // Without a folder the name alone would be read relative to the working folder.
    if (folder.isEmpty())
        return;
    const QString name = list_.entries().value(selected_);
    decoder_->decode(folder + name, view_.pictureSize(), [this, name](const QImage &picture) {
        if (picture.isNull())
            return; // an unreadable picture leaves the last one on show
        picture_ = picture;
        view_.showPicture(picture_, name);
    });
}
