#pragma once

#include "platform/platform.h"
#include "platform/virtualtimerrunner.h"
#include "fakedeckbackend.h"
#include "scripteddialogs.h"

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>

class Form1;

class SettableClock : public Clock
{
public:
    QDateTime time = QDateTime(QDate(2026, 12, 13), QTime(9, 5));
    QDateTime now() const override { return time; }
};

class FakeMixer : public MixerCheck
{
public:
    bool available = true;
    int opened = 0;
    bool open() override { ++opened; return available; }
};

class FakeCdDrives : public CdDrives
{
public:
    QStringList all;
    QStringList audio;
    QStringList drives() const override { return all; }
    bool firstTrackIsAudio(const QString &drive) const override { return audio.contains(drive); }
};

class FakeTray : public Tray
{
public:
    int added = 0;
    void add() override { ++added; }
};

// A main window on the real GStreamer players (a fake sink), scripted dialogs and the
// virtual clock, in a program folder of its own (VANTREL_HOME) with the built assets.
struct TestPlatform
{
    TestPlatform();

    // Hands the services to a Platform; the raw pointers below stay valid while it lives.
    // The decks are GStreamer's own (on the test sink) unless useFakeDecks() came first.
    Platform take();
    // Decks on the virtual clock; the returned back end lives as long as the Platform.
    FakeDeckBackend *useFakeDecks();

    QTemporaryDir home;
    VirtualTimerRunner *timers = nullptr;
    ScriptedDialogs *dialogs = nullptr;
    SettableClock *clock = nullptr;
    FakeMixer *mixer = nullptr;
    FakeCdDrives *cdDrives = nullptr;
    FakeTray *tray = nullptr;
    FakeLauncher *launcher = nullptr;
    MediaPlayer *jukeboxPlayer = nullptr;
    MediaPlayer *effectsPlayer = nullptr;
    MediaPlayer *circuitsPlayer = nullptr;

    QString path(const QString &name) const { return home.filePath(name); }

private:
    Platform platform_;
};

// Lets the UI thread run (bus messages, queued calls) until `done` or `ms` pass.
bool waitFor(const std::function<bool()> &done, int ms = 5000);
