#pragma once

#include "jukebox/jukebox.h"
#include "jukebox/transportview.h"

#include <QDateTime>
#include <QList>
#include <functional>
#include <initializer_list>

class Clock;
class TransportView;

// Playing the playlist through the jukebox player: the transport buttons, the double click,
// the continuous and shuffle steps, the volume steps and the two sliders of the strip.
class Transport
{
public:
    // `reconnectDevices` adds the tray entry again, looks for an audio CD, opens the CD
    // device and repeats the mixer check, as the start-up does; "STOP" runs it.
    // `outputAvailable` tells whether the system has an audio output now; it must answer at
    // once.
    Transport(const Jukebox &jukebox, TransportView &view, const Clock &clock,
              std::function<void()> reconnectDevices = {}, std::function<bool()> outputAvailable = {});

    void play();                // Command23
    void pause();               // Command24
    void stop();                // Command22
    void next();                // Command21
    void back();                // Command12
    void playEntry(int row);    // a double click on an entry
    void toggleContinuous();    // Command31, "CONT"
    void toggleShuffle();       // Command30, "SHUFFLE"
    void volumeUp();            // Command17
    void volumeDown();          // Command35
    void seek(int seconds);     // TimeSlider moved by the user
    void setBalance(int value); // Slider1 moved by the user: 0 left .. 100 right

    bool continuousOn() const; // Timer13 runs
    bool shuffleOn() const;    // Timer12 runs

    // Timer13. After three failures in a row within a few seconds with no output device
    // (a sound server gone away), it waits instead of skipping through the list, and plays
    // the entry that failed once an output is back.
    void continuousStep();
    bool waitingForOutput() const { return waitingRow_ >= 0; }
    void shuffleStep();    // Timer12

    // Moving the selection from code acts like a click on the list.
    void selectFromCode(int row);

    // The entry a shuffle step picks for a draw 0 <= r < 1 among `count` entries.
    static int shuffleIndex(int count, double r);

private:
    void playSelected();
    void closeCdDevice();
    void startEntry(const QString &path); // closes the CD first
    void stepVolume(int delta);
    // True when the step must not go on: it is waiting, or has just begun to wait, or has
    // just played the entry it waited with.
    bool holdForOutput();
    void quietTick(TimerTable::Handle timer);
    void forgetFailures();
    void setShown(std::initializer_list<TransportPiece> pieces, bool shown);
    void toggleMode(TimerTable::Handle mode, TransportPiece indicator, TimerTable::Handle other,
                    TransportPiece otherIndicator);
    // Tells the player what the step will play after the current entry, so that it can follow
    // the last sample without a gap. The step itself still decides when the entry ends.
    void lookAheadContinuous();
    void lookAheadShuffle();
    void dropNext();
    int drawShuffle(int count) const;

    Jukebox j_;
    TransportView &view_;
    const Clock &clock_;
    std::function<void()> reconnectDevices_;
    bool reconnecting_ = false; // inside reconnectDevices_, which may show a modal message
    std::function<bool()> outputAvailable_;
    QList<QDateTime> failures_; // when each of the latest failures in a row was seen, oldest first
    int waitingRow_ = -1;       // the entry to play again once an output is back; -1 not waiting
    // The shuffle step's next pick, drawn ahead, and the count of entries it was drawn among;
    // -1: none drawn.
    int shuffleAhead_ = -1;
    int shuffleAheadCount_ = 0;
};
