#pragma once

// The buttons of the CD control bar, in the bar's order.
enum class CdButton { Previous, Next, Play, Pause, Back, Step, Stop, Record, Eject };

struct CdButtonSpec
{
    CdButton button;
    const char *caption;    // accessible name and tool tip
    const char *objectName;
};

inline constexpr CdButtonSpec kCdButtons[] = {
    {CdButton::Previous, "Previous", "MMControl1Previous"},
    {CdButton::Next, "Next", "MMControl1Next"},
    {CdButton::Play, "Play", "MMControl1Play"},
    {CdButton::Pause, "Pause", "MMControl1Pause"},
    {CdButton::Back, "Back", "MMControl1Back"},
    {CdButton::Step, "Step", "MMControl1Step"},
    {CdButton::Stop, "Stop", "MMControl1Stop"},
    {CdButton::Record, "Record", "MMControl1Record"},
    {CdButton::Eject, "Eject", "MMControl1Eject"},
};
