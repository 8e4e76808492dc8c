#pragma once

#include "platform/mediaplayer.h"

// A player whose position, length and state a test sets by hand, and which records the
// balance it was given. Like the real one, it can follow its file with the next one handed
// to setNext() without a gap: startNext() is that moment.
class FakePlayer : public MediaPlayer
{
public:
    QString path;
    PlayState state = PlayState::Undefined;
    double position = 0; // seconds
    double length = 0;   // seconds
    int level = 50;      // volume, 0..100
    int balance = -1;    // the last balance accepted; -1 before any
    bool balanceWorks = true;
    bool on = true;
    bool failing = false; // what failed() answers
    int heldMs = 0;       // what positionHeldForMs() answers
    QString next;         // the hint setNext() holds
    bool nextSounds = false; // startNext() ran and nothing has taken it up or dropped it
    int opens = 0;        // files setUrl() opened; taking up the next that sounds opens none

    // The file reaches its end and `next` follows at once, reported as the end of the file.
    bool startNext()
    {
        if (next.isEmpty() || state != PlayState::Playing)
            return false;
        nextSounds = true;
        state = PlayState::Stopped;
        position = 0;
        return true;
    }
    void setNext(const QString &p) override
    {
        if (nextSounds && p != next)
            nextSounds = false; // stopped
        next = p;
    }

    void setUrl(const QString &p) override
    {
        const bool takeUp = nextSounds && p == next;
        nextSounds = false;
        next.clear();
        if (!takeUp && !p.isEmpty())
            ++opens;
        path = p;
        position = 0;
        state = p.isEmpty() ? PlayState::Undefined : PlayState::Playing;
    }
    QString url() const override { return path; }
    void play() override
    {
        nextSounds = false;
        if (!path.isEmpty())
            state = PlayState::Playing;
    }
    void stop() override
    {
        nextSounds = false;
        next.clear();
        if (!path.isEmpty())
            state = PlayState::Stopped;
    }
    void pause() override
    {
        nextSounds = false;
        if (!path.isEmpty())
            state = PlayState::Paused;
    }
    double currentPosition() const override { return position; }
    void setCurrentPosition(double seconds) override
    {
        if (!path.isEmpty())
            position = seconds;
    }
    int positionHeldForMs() const override { return heldMs; }
    double duration() const override { return length; }
    PlayState playState() const override { return state; }
    int volume() const override { return level; }
    void setVolume(int v) override { level = qBound(0, v, 100); }
    bool setBalance(int b) override
    {
        if (!balanceWorks || b < 0 || b > 100)
            return false;
        balance = b;
        return true;
    }
    bool failed() const override { return failing; }
    bool enabled() const override { return on; }
    void setEnabled(bool e) override { on = e; }
};
