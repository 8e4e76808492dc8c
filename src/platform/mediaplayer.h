#pragma once

#include <QObject>
#include <QString>

// One media-player instance, polled from the UI thread. Setting a file starts it at
// once (auto-start). Implementations never block the caller on the media back end. The
// getters only read: what the back end reported reaches them through the event loop, or
// through poll() for a caller that reads without one running.
class MediaPlayer : public QObject
{
    Q_OBJECT
public:
    enum class PlayState { Undefined = 0, Stopped = 1, Paused = 2, Playing = 3 };
    Q_ENUM(PlayState)

    using QObject::QObject;
    ~MediaPlayer() override = default;

    // Replaces the loaded file and plays it from its start; "" unloads and silences.
    virtual void setUrl(const QString &path) = 0;
    // A hint: the next setUrl() is likely to be `path`, so the back end may open it and make
    // ready to play, silently, while the caller does other work. Nothing the getters report
    // changes. "" drops a preparation that setUrl() did not take up.
    virtual void prepare(const QString &path) { Q_UNUSED(path); }
    // A hint for continuous play: once the current file ends, the next setUrl() is likely to
    // be `path`. The back end may start it right after the current file's last sample; it
    // then reports the current file's end as usual (Stopped, at 0, not failed) while `path`
    // sounds, and setUrl(path) takes up what already plays instead of opening it again. Any
    // other command stops a next file that has started and acts as after the end. "" drops
    // the hint; so do setUrl() and stop().
    virtual void setNext(const QString &path) { Q_UNUSED(path); }
    // The last path given, unchanged; "" before any.
    virtual QString url() const = 0;

    virtual void play() = 0;   // from the start unless paused
    virtual void stop() = 0;
    virtual void pause() = 0;  // file and position kept

    virtual double currentPosition() const = 0;          // seconds
    virtual void setCurrentPosition(double seconds) = 0; // seeks
    virtual double duration() const = 0;                 // seconds; 0 until known
    // While playing: how long ago the back end gave the position currentPosition() returns.
    virtual int positionAgeMs() const { return 0; }
    // While playing: for how long from now currentPosition() keeps returning what it
    // returned last, before the back end is asked again.
    virtual int positionHeldForMs() const { return 0; }

    // 1 after the file played to its end or was stopped, never while playing or paused.
    virtual PlayState playState() const = 0;

    // Takes in what the back end reported since the last call: an ended or a failed file,
    // the length once known.
    virtual void poll() {}

    virtual int volume() const = 0;         // 0..100
    virtual void setVolume(int volume) = 0; // clamped to 0..100, heard at once

    // 0 fully left .. 50 centre .. 100 fully right. False (and unchanged) outside that range
    // or when the back end refuses.
    virtual bool setBalance(int balance) = 0;

    // True when the last file stopped because it could not be played (missing, broken, not a
    // regular file, or no output to play on) rather than at its end or by a stop.
    virtual bool failed() const { return false; }

    // A flag the program keeps on the player and reads back; it changes nothing else.
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool on) = 0;
};
