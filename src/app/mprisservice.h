#pragma once

#include "app/tracktagreader.h"
#include "jukebox/jukebox.h"
#include "platform/timertable.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

class TimerRunner;
class Transport;

// The desktop's media controls (media keys, sound applets, playerctl) through MPRIS2 on
// the session bus as org.mpris.MediaPlayer2.vantrel. Its methods press the transport's
// own handlers; its properties read the jukebox player and the mode timers.
class MprisService : public QObject, protected QDBusContext
{
    Q_OBJECT
public:
    struct Window
    {
        std::function<void()> raise;
        std::function<void()> quit;
        std::function<void(const QString &uri)> open; // added as "Add" does, then played
    };

    static constexpr const char *kServiceName = "org.mpris.MediaPlayer2.vantrel";
    static constexpr const char *kObjectPath = "/org/mpris/MediaPlayer2";

    // Its refresh runs on `runner`, the program's timers' (a virtual clock in tests).
    MprisService(const Jukebox &jukebox, Transport &transport, Window window, TimerRunner &runner,
                 QObject *parent = nullptr);
    ~MprisService() override;

    // Registers the object and the name; false (and nothing published) without a bus.
    bool publish(QDBusConnection bus);

    // Sends PropertiesChanged for what changed since the last call; its timer calls it.
    void refresh();

    // Root interface
    void raise() const { window_.raise(); }
    void quit() const { window_.quit(); }

    // Player interface
    QString playbackStatus() const;
    QVariantMap metadata() const;
    qlonglong position() const; // microseconds
    double volume() const;      // 0..1 over the jukebox's 0..100
    void setVolume(double volume);
    QString loopStatus() const; // "Playlist" while CONT is on, else "None"
    void setLoopStatus(const QString &status);
    bool shuffle() const;
    void setShuffle(bool on);

    void play();
    void pause();
    void playPause();
    void stop();
    void next();
    void previous();
    void seek(qlonglong offsetUs);
    void setPosition(const QDBusObjectPath &trackId, qlonglong positionUs);
    // False, and nothing opened, for anything but an absolute file URL; a caller on the bus
    // gets an error reply.
    bool openUri(const QString &uri);

    QDBusObjectPath trackId() const;

Q_SIGNALS:
    void seeked(qlonglong positionUs);

private:
    QVariantMap snapshot() const;
    void seekTo(qlonglong positionUs);
    void noteTrack() const;
    void detectJump(); // a seek made on the dashboard (the position slider)

    Jukebox j_;
    Transport &transport_;
    Window window_;
    QDBusConnection bus_;
    bool published_ = false;
    QVariantMap last_;     // property values last announced
    mutable QString trackUrl_; // the file the track id below stands for
    mutable quint64 trackNumber_ = 0; // grows with every new file loaded
    QElapsedTimer sinceRefresh_;
    qlonglong lastPosition_ = -1; // microseconds at the last refresh; -1 before any
    QString lastStatus_;
    QString lastUrl_;
    int quietRefreshes_ = 0; // after a seek asked here, announced already
    mutable TrackTagReader tags_; // the current file's tag, read off the UI thread
    TimerTable timers_;           // after what its handler reads: stopped first
    TimerTable::Handle refreshTimer_;
};
