#pragma once

// What the present clock shows besides the rows: the panel implements it.
class ClockView
{
public:
    virtual ~ClockView() = default;

    // The grey pictures over the dashboard's lit colon lamps of all three rows.
    virtual void setColonLampsShown(bool shown) = 0;
};
