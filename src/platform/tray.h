#pragma once

// The notification-area entry. Adding it again has no further effect.
class Tray
{
public:
    virtual ~Tray() = default;
    virtual void add() = 0;
};
