/*
 * Builds the services a test's main window runs on, in a temporary program folder holding copies
 * of the built assets. It uses real GStreamer players and fakes for the dialogs, timers, clock,
 * mixer, CD drives, tray and launcher. A raw pointer to each fake is kept before the fake moves
 * into the Platform, so tests can still steer it after take(). useFakeDecks() must come before
 * take().
 */
#include "testplatform.h"

#include "platform/gstdeckbackend.h"
#include "platform/gstmediaplayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

TestPlatform::TestPlatform()
{
    // The built program folder's font and sounds, copied beside the test's own state files.
    const QDir assets(qEnvironmentVariable("VANTREL_ASSETS"));
    // Every other file in the assets folder is copied; QFile::copy leaves a file that is already
    // in the home folder as it is.
    const QStringList notAssets{QStringLiteral("vantrel"), QStringLiteral("Registry.dat"), QStringLiteral("Registry1.dat")};
    for (const QString &name : assets.entryList(QDir::Files))
        if (!notAssets.contains(name))
            QFile::copy(assets.filePath(name), home.filePath(name));
    qputenv("VANTREL_HOME", home.path().toUtf8());
    // A sink chosen outside the test is kept; otherwise sound goes to a GStreamer fakesink that is
    // synced to the clock, so playback still advances in real time.
    if (qEnvironmentVariableIsEmpty("VANTREL_AUDIO_SINK"))
        qputenv("VANTREL_AUDIO_SINK", "fakesink sync=true");

    // Each get() is read before the std::move below, because a moved-from unique_ptr is null.
    auto timerRunner = std::make_unique<VirtualTimerRunner>();
    auto scripted = std::make_unique<ScriptedDialogs>();
    auto settable = std::make_unique<SettableClock>();
    auto fakeMixer = std::make_unique<FakeMixer>();
    auto fakeCd = std::make_unique<FakeCdDrives>();
    auto fakeTray = std::make_unique<FakeTray>();
    timers = timerRunner.get();
    dialogs = scripted.get();
    clock = settable.get();
    mixer = fakeMixer.get();
    cdDrives = fakeCd.get();
    tray = fakeTray.get();

    platform_.folderReads = FileReads::Where::Here;
    platform_.jukeboxPlayer = std::make_unique<GstMediaPlayer>("jukebox");
    platform_.effectsPlayer = std::make_unique<GstMediaPlayer>("effects");
    platform_.circuitsPlayer = std::make_unique<GstMediaPlayer>("keypad");
    jukeboxPlayer = platform_.jukeboxPlayer.get();
    effectsPlayer = platform_.effectsPlayer.get();
    circuitsPlayer = platform_.circuitsPlayer.get();
    platform_.dialogs = std::move(scripted);
    platform_.timerRunner = std::move(timerRunner);
    platform_.clock = std::move(settable);
    platform_.mixer = std::move(fakeMixer);
    platform_.cdDrives = std::move(fakeCd);
    platform_.cdDevice = std::make_unique<NullCdDevice>();
    platform_.tray = std::move(fakeTray);
    auto fakeLauncher = std::make_unique<FakeLauncher>();
    launcher = fakeLauncher.get();
    platform_.launcher = std::move(fakeLauncher);
}

FakeDeckBackend *TestPlatform::useFakeDecks()
{
    // The lambda captures the runner, not this, and the Platform owns that runner. The decks
    // therefore keep reading virtual time after the TestPlatform is gone; this local also hides
    // the SettableClock member of the same name.
    VirtualTimerRunner *clock = timers;
    auto fake = std::make_unique<FakeDeckBackend>([clock] { return clock->now(); });
    FakeDeckBackend *raw = fake.get();
    platform_.decks = std::move(fake);
    return raw;
}

Platform TestPlatform::take()
{
    // Decks are null here only when useFakeDecks() was not called first.
    if (!platform_.decks)
        platform_.decks = std::make_unique<GstDeckBackend>();
    return std::move(platform_);
}

bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    // done is tested before the deadline, so a condition that is already met returns true at once.
    // Between the 10 ms polls, qWait keeps the event loop running.
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QTest::qWait(10);
    }
    return true;
}
