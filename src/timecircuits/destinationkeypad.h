#pragma once

#include <QString>
#include <array>

class CircuitsState;
class KeypadView;
class MediaPlayer;

// The keypad's logic: the user keys in MMDDYYYYHHMM, an impossible field wipes the entry,
// and enter splits it into the destination fields and shows them on the destination row.
class DestinationKeypad
{
public:
    static constexpr int kKeys = 10;

    // A key press clears the enabled flag of `jukeboxPlayer`; `circuitsPlayer` plays
    // each key's sound.
    DestinationKeypad(CircuitsState &state, KeypadView &view, MediaPlayer &jukeboxPlayer, MediaPlayer &circuitsPlayer);

    // The caption of key `index` (letter(0) .. letter(9)): "1" .. "9", then "0".
    static QString keyCaption(int index);

    void keyClick(int index); // letter_Click
    void enter();             // Command8_Click
    void copyTick();          // Timer8
    void checkTick();         // Timer9, after it has shown the colon lamps
    void clearDestination();  // start-up empties the five destination fields

private:
    CircuitsState &state_;
    KeypadView &view_;
    MediaPlayer &jukeboxPlayer_;
    MediaPlayer &circuitsPlayer_;
    // Timer8 and Timer9 fall due in the same moment; the check reads the copy made one
    // tick earlier. copies_[n % 2] is the copy of copy tick n.
    std::array<QString, 2> copies_;
    int copyTicks_ = 0;
    int checkTicks_ = 0;
};
