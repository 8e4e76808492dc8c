#pragma once

// What the destination keypad shows besides the state's values: the panel implements it.
class KeypadView
{
public:
    virtual ~KeypadView() = default;

    // The dashboard gives way to the time circuits: the jukebox panels and the volume buttons
    // hide, the speed display shows.
    virtual void showCircuits() = 0;
    // The entry takes the keyboard focus with the caret after its last character.
    virtual void focusEntry() = 0;
    // Picture5, the lamp that shows a destination has been entered.
    virtual void setEntryLampShown(bool shown) = 0;
};
