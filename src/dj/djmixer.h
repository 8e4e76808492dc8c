#pragma once

#include "dj/decktrack.h"

#include <QList>
#include <QString>
#include <functional>

class DeckEngine;
class DjView;

// The DJ panel's logic without its widgets: the two track lists, the deck transport, the
// cross-fader and its automatic glide, and the auto DJ that mixes the two lists.
class DjMixer
{
public:
    DjMixer(DeckEngine &engine, DjView &view, std::function<void()> pauseJukebox);

    // AddtoList: the file's tag (or name) gives song and artist; duplicates are allowed.
    void addToList(int deck, const QString &path);
    // The same with the tag already read (off the UI thread, by DeckListCommands).
    void addTrack(int deck, const DeckTrack &track);
    const QList<DeckTrack> &list(int deck) const { return lists_[index(deck)]; }

    void playSelected(int deck);
    void playFile(int deck, int position); // 1-based
    void nextSong(int finishedDeck);
    void applyFader(); // ActVol

    // Handlers of the panel's controls.
    void playClicked(int deck);
    void pauseClicked(int deck);
    void stopClicked(int deck);
    void positionClicked(int deck, int percent);
    void listDoubleClicked(int deck);
    void faderMoved(int value); // by the user
    void faderClicked();        // ends a glide
    void setAutoDj(bool on);

    // Timers.
    void glideStep();  // TimeDJ
    void followDecks(); // Timer150

    int faderValue() const { return fader_; }
    int fadeStep() const { return fadeStep_; }
    bool nextStarted() const { return nextStarted_; }
    bool autoDj() const { return autoDj_; }

private:
    static int index(int deck) { return deck == 2 ? 1 : 0; }
    void load(int deck, int row);
    void followDeck(int deck);

    DeckEngine &engine_;
    DjView &view_;
    std::function<void()> pauseJukebox_;
    QList<DeckTrack> lists_[2];
    int fader_ = 0;         // -100..100
    int fadeStep_ = 0;      // 0 none, +1 toward deck 2, -1 toward deck 1
    bool nextStarted_ = false;
    bool autoDj_ = false;
};
