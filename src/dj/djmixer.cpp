/*
 * Drives the two decks from the panel's events and two timers. It keeps one track list per deck in
 * step with the view's rows, loads and plays rows through DeckEngine, and sets deck volumes from
 * the cross-fader. In auto DJ mode it starts the other deck near a track's end while gliding the
 * fader toward it. Row numbers from the view index straight into lists_, so the two must grow
 * together. One nextStarted_ flag, shared by both decks, lets an approaching end trigger nextSong
 * once until a deck is stopped at its end.
 */
#include "dj/djmixer.h"

#include "dj/crossfader.h"
#include "dj/deckengine.h"
#include "dj/decklistcommands.h"
#include "dj/djview.h"

DjMixer::DjMixer(DeckEngine &engine, DjView &view, std::function<void()> pauseJukebox)
    : engine_(engine), view_(view), pauseJukebox_(std::move(pauseJukebox))
{
    // Each newly loaded track gets the current fader volumes. The engine holds this callback,
    // which captures this, so the mixer must outlive the engine's use of afterLoad.
    engine_.afterLoad = [this] { applyFader(); };
}

void DjMixer::addToList(int deck, const QString &path)
{
    addTrack(deck, DeckListCommands::trackOf(path));
}

void DjMixer::addTrack(int deck, const DeckTrack &track)
{
    // The list and the view's row are added together, keeping list index and view row equal.
    lists_[index(deck)].append(track);
    view_.addTrackRow(deck, track.song, track.artist, track.path);
}

void DjMixer::playSelected(int deck)
{
    load(deck, view_.selectedRow(deck));
}

void DjMixer::playFile(int deck, int position)
{
    load(deck, position - 1);
}

void DjMixer::load(int deck, int row)
{
    const QList<DeckTrack> &tracks = lists_[index(deck)];
    // Out-of-range rows are ignored, including -1 for no selection.
    if (row < 0 || row >= tracks.size())
        return;
    const DeckTrack &track = tracks.at(row);
    view_.setArtistText(deck, QStringLiteral("Artist: ") + track.artist);
    view_.setSongText(deck, QStringLiteral("Song: ") + track.song);
    engine_.load(deck, track.path);
    // Stored 1-based. Example: row 2 is stored as 3, and nextSong then asks playFile for position
    // 4, which loads row 3, the following track.
    engine_.channel(deck).listPos = qint16(row + 1);
    engine_.play(deck);
}

void DjMixer::nextSong(int finishedDeck)
{
    const int other = finishedDeck == 1 ? 2 : 1;
    fadeStep_ = finishedDeck == 1 ? 1 : -1;
    const QList<DeckTrack> &tracks = lists_[index(other)];
    if (tracks.isEmpty())
        return;
    const int at = engine_.channel(other).listPos;
    // A listPos of 0 starts row 0; a deck already on its last track starts nothing, though the
    // glide direction is still set.
    if (at < tracks.size())
        playFile(other, at + 1);
}

void DjMixer::applyFader()
{
    for (const CrossFader::Setting &s : CrossFader::law(fader_))
        engine_.setVolume(s.deck, s.volume);
}

void DjMixer::playClicked(int deck)
{
    // Stopped starts the selected row, Playing restarts from the beginning, Paused resumes; the
    // jukebox is paused in every case.
    switch (engine_.channel(deck).state) {
    case DeckState::Stopped:
        if (view_.selectedRow(deck) >= 0)
            playSelected(deck);
        break;
    case DeckState::Playing:
        engine_.seekPercent(deck, 0);
        break;
    case DeckState::Paused:
        engine_.resume(deck);
        break;
    }
    pauseJukebox_();
}

void DjMixer::pauseClicked(int deck) { engine_.pause(deck); }

void DjMixer::stopClicked(int deck)
{
    engine_.stop(deck);
    engine_.seekPercent(deck, 0);
}

void DjMixer::positionClicked(int deck, int percent) { engine_.seekPercent(deck, percent); }

void DjMixer::listDoubleClicked(int deck)
{
    if (view_.selectedRow(deck) >= 0)
        playSelected(deck);
    pauseJukebox_();
}

void DjMixer::faderMoved(int value)
{
    fader_ = qBound(CrossFader::kMin, value, CrossFader::kMax);
    applyFader();
}

void DjMixer::faderClicked() { fadeStep_ = 0; }

void DjMixer::setAutoDj(bool on) { autoDj_ = on; }

void DjMixer::glideStep()
{
    if (fadeStep_ == 0)
        return;
    const int to = fader_ + fadeStep_;
    if (to < CrossFader::kMin || to > CrossFader::kMax) {
        fadeStep_ = 0;
        return;
    }
    fader_ = to;
    view_.setFaderValue(fader_);
    applyFader();
    // Example: fader 99 with step +1 moves to 100 and applies, then the glide ends here rather
    // than on the next tick.
    if (fader_ == CrossFader::kMin || fader_ == CrossFader::kMax)
        fadeStep_ = 0;
}

void DjMixer::followDecks()
{
    followDeck(1);
    followDeck(2);
}

void DjMixer::followDeck(int deck)
{
    engine_.noticeLostStream(deck);
    if (engine_.channel(deck).state != DeckState::Playing)
        return;
    // Each step stands alone: a position or length the engine cannot give skips only the
    // steps that need it.
    const std::optional<int> pos = engine_.positionSeconds(deck);
    const std::optional<int> len = engine_.lengthSeconds(deck);
    const std::optional<int> minutes = engine_.minutes(deck);
    const std::optional<int> seconds = engine_.seconds(deck);
    if (minutes && seconds)
        view_.setTimeText(deck, DeckEngine::timeText(*minutes, *seconds));
    if (pos && len && *len != 0) {
        // Example: 45 s of 180 s gives 25; halves round to even.
        const int percent = DeckEngine::roundHalfEven(*pos * 100.0 / *len);
        if (percent >= 0 && percent <= 100)
            view_.setPositionValue(deck, percent);
    }
    // With auto DJ on, the other deck starts once the position is within ten seconds of the end;
    // the flag stops later ticks of either deck from starting it again.
    if (autoDj_ && !nextStarted_ && pos && len && *pos + 10 >= *len) {
        nextSong(deck);
        nextStarted_ = true;
    }
    const std::optional<int> again = engine_.positionSeconds(deck);
    // Within two seconds of the end the deck is stopped, which also rearms the auto DJ trigger.
    if (again && len && *again + 2 >= *len) {
        engine_.stop(deck);
        nextStarted_ = false;
    }
}
