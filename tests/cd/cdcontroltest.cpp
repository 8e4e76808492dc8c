/*
 * Unit tests for CdControl, run against a fake CD device, a fake jukebox player, a view that
 * records what it is told and a timer table on a virtual clock. Each test builds a fresh Fixture,
 * sets the fake device's mode and track or presses a bar button, and then either calls
 * refreshCdStatus directly or advances the virtual clock so the status timer refreshes. It then
 * checks the texts and bar flag the view captured and the commands the device recorded. The
 * data-driven rows pin down which modes replace the status and track texts and which leave the
 * last ones in place.
 */
#include "cd/cdcontrol.h"
#include "cd/cdview.h"
#include "fakecddevice.h"
#include "jukebox/fakeplayer.h"
#include "platform/timertable.h"
#include "platform/virtualtimerrunner.h"

#include <QTest>

namespace {

// What the panel would show.
class RecordingView : public CdView
{
public:
    // Each field holds only the last value CdControl set, so a test sees the state after the
    // latest update and nothing of earlier ones.
    QString status, track, details;
    bool bar = false;
    void setStatusText(const QString &text) override { status = text; }
    void setTrackText(const QString &text) override { track = text; }
    void setTrackDetails(const QString &text) override { details = text; }
    void setBarVisible(bool visible) override { bar = visible; }
    // Returns the stored flag, so a test that writes bar directly simulates the bar being hidden
    // from outside CdControl.
    bool barVisible() const override { return bar; }
};

// C++ initialises members in declaration order, and this order is needed: timers takes runner, and
// control takes references to every earlier member, so moving a line would hand CdControl
// unconstructed objects.
struct Fixture
{
    VirtualTimerRunner runner;
    TimerTable timers{runner};
    FakeCdDevice device;
    FakePlayer jukebox;
    RecordingView view;
    // Incremented by the callback passed to CdControl; the tests expect it to go up only when Play
    // is pressed on the bar.
    int titleHidden = 0;
    CdControl control{device, jukebox, timers, view, [this] { ++titleHidden; }};

    Fixture()
    {
        // Only /dev/sr0 holds a disc: opening it puts the fake into Stopped on track 1, while
        // opening any other drive leaves it NotOpen.
        device.drivesWithDisc = {QStringLiteral("/dev/sr0")};
        jukebox.setUrl(QStringLiteral("/m/song.mp3"));
    }
};

} // namespace

class CdControlTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void refreshFollowsTheMode_data();
    void refreshFollowsTheMode();
    void trackDetailsComeFromCdText();
    void openShowsTheBarAndStatusEventsFollowTheDevice();
    void openWithoutDiscFailsSilently();
    void closeHidesTheBarAndKeepsTheTexts();
    void playFromTheBarSilencesTheJukebox();
    void playRetriesAClosedDevice();
    void buttonsWorkTheDevice_data();
    void buttonsWorkTheDevice();
    void barHiddenFromOutsideStopsTheStatusEvents();
};

// Every row starts from the "Load CD" status the control shows once constructed. For example,
// "closed keeps both texts" refreshes Playing on track 1 and then NotOpen on track 3, and expects
// "Playing" and "Track: 1", because NotOpen changes neither text.
void CdControlTest::refreshFollowsTheMode_data()
{
    QTest::addColumn<bool>("musicCd"); // the scan found a disc: the status starts "Music CD"
    QTest::addColumn<int>("before");   // a mode refreshed first, on track 1; 0: none
    QTest::addColumn<int>("mode");     // then this one, on track 3
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("track");

    QTest::newRow("playing") << true << 0 << int(CdDevice::Playing) << "Playing" << "Track: 3";
    QTest::newRow("seeking") << true << 0 << int(CdDevice::Seeking) << "Seeking" << "Track: 3";
    QTest::newRow("stopped replaces Music CD") << true << 0 << int(CdDevice::Stopped) << "Stopped" << "Track: 3";
    // Ready stands for an emptied drive: the status becomes "Load CD", and since no track was
    // shown before, the track text stays empty.
    QTest::newRow("ready: no disc") << true << 0 << int(CdDevice::Ready) << "Load CD" << "";
    QTest::newRow("paused keeps Playing, track follows")
        << false << int(CdDevice::Playing) << int(CdDevice::Paused) << "Playing" << "Track: 3";
    QTest::newRow("paused keeps Music CD") << true << 0 << int(CdDevice::Paused) << "Music CD" << "";
    QTest::newRow("closed keeps both texts")
        << false << int(CdDevice::Playing) << int(CdDevice::NotOpen) << "Playing" << "Track: 1";
    QTest::newRow("ejected keeps the track text")
        << false << int(CdDevice::Stopped) << int(CdDevice::Ready) << "Load CD" << "Track: 1";
    QTest::newRow("not open keeps Load CD") << false << 0 << int(CdDevice::NotOpen) << "Load CD" << "";
    QTest::newRow("recording is not shown") << false << 0 << int(CdDevice::Recording) << "Load CD" << "";
    QTest::newRow("door open is not shown") << true << 0 << int(CdDevice::DoorOpen) << "Music CD" << "";
}

void CdControlTest::refreshFollowsTheMode()
{
    QFETCH(bool, musicCd);
    QFETCH(int, before);
    QFETCH(int, mode);
    QFETCH(QString, status);
    QFETCH(QString, track);
    Fixture f;
    // The view is filled when CdControl is constructed, before any refresh, which is what gives
    // every row the same starting status.
    QCOMPARE(f.view.status, QStringLiteral("Load CD"));
    if (musicCd)
        f.control.musicCdFound();
    if (before) {
        f.device.currentMode = before;
        f.device.currentTrack = 1;
        f.control.refreshCdStatus();
    }
    f.device.currentMode = mode;
    f.device.currentTrack = 3;
    f.control.refreshCdStatus();
    QCOMPARE(f.view.status, status);
    QCOMPARE(f.view.track, track);
    // statusText() must agree with what the view shows after the same refresh.
    QCOMPARE(f.control.statusText(), status);
}

// texts is indexed by track minus one. A title with an artist is joined with an em dash, a title
// alone is shown as it is, and an empty entry gives empty details, so track 3 also proves that
// track 2's details do not linger.
void CdControlTest::trackDetailsComeFromCdText()
{
    Fixture f;
    f.device.texts = {{QStringLiteral("Sunrise"), QStringLiteral("The Flux")}, {QStringLiteral("Untitled"), {}}, {}};
    f.device.currentMode = CdDevice::Playing;
    const QStringList expected{QStringLiteral("Sunrise \u2014 The Flux"), QStringLiteral("Untitled"), QString()};
    for (int track = 1; track <= 3; ++track) {
        f.device.currentTrack = track;
        f.control.refreshCdStatus();
        QCOMPARE(f.view.track, QStringLiteral("Track: %1").arg(track));
        QCOMPARE(f.view.details, expected[track - 1]);
    }
}

void CdControlTest::openShowsTheBarAndStatusEventsFollowTheDevice()
{
    Fixture f;
    f.control.musicCdFound();
    f.control.openCdDevice(QStringLiteral("/dev/sr0"));
    QVERIFY(f.view.bar);
    QCOMPARE(f.device.calls, QStringList{"open /dev/sr0"});
    QCOMPARE(f.view.status, QStringLiteral("Music CD")); // until the next refresh
    // Advancing by exactly one interval must fire the status timer, which carries the Stopped mode
    // and track 1 that the fake took on at open() into the view.
    f.runner.advance(CdControl::kStatusIntervalMs);
    QCOMPARE(f.view.status, QStringLiteral("Stopped"));
    QCOMPARE(f.view.track, QStringLiteral("Track: 1"));

    // A disc that plays on by itself: its next track is shown within an interval.
    f.device.currentMode = CdDevice::Playing;
    f.device.currentTrack = 2;
    f.runner.advance(CdControl::kStatusIntervalMs);
    QCOMPARE(f.view.status, QStringLiteral("Playing"));
    QCOMPARE(f.view.track, QStringLiteral("Track: 2"));
}

// /dev/sr1 has no disc, so open() is recorded but the fake stays NotOpen. The bar is still shown,
// and 2000 ms of timer time leave "Load CD" and an empty track text.
void CdControlTest::openWithoutDiscFailsSilently()
{
    Fixture f;
    f.control.openCdDevice(QStringLiteral("/dev/sr1"));
    f.runner.advance(2000);
    QVERIFY(f.view.bar);
    QCOMPARE(f.view.status, QStringLiteral("Load CD"));
    QCOMPARE(f.view.track, QString());
    QCOMPARE(f.device.mode(), int(CdDevice::NotOpen));
}

// After closeCdDevice, neither a direct refresh nor 2000 ms of timer time changes the last texts,
// and the status timer is left disabled.
void CdControlTest::closeHidesTheBarAndKeepsTheTexts()
{
    Fixture f;
    f.control.openCdDevice(QStringLiteral("/dev/sr0"));
    f.control.press(CdButton::Play);
    QCOMPARE(f.view.status, QStringLiteral("Playing"));
    f.control.closeCdDevice();
    QVERIFY(!f.view.bar);
    QCOMPARE(f.device.calls.last(), QStringLiteral("close"));
    f.control.refreshCdStatus();
    f.runner.advance(2000);
    QCOMPARE(f.view.status, QStringLiteral("Playing"));
    QCOMPARE(f.view.track, QStringLiteral("Track: 1"));
    QVERIFY(!f.timers.isEnabled(CdControl::kStatusTimer));
}

// Play on the bar pauses the jukebox and calls the title callback once.
void CdControlTest::playFromTheBarSilencesTheJukebox()
{
    Fixture f;
    f.control.openCdDevice(QStringLiteral("/dev/sr0"));
    QCOMPARE(f.jukebox.playState(), MediaPlayer::PlayState::Playing);
    f.control.press(CdButton::Play);
    QCOMPARE(f.device.mode(), int(CdDevice::Playing));
    QCOMPARE(f.jukebox.playState(), MediaPlayer::PlayState::Paused);
    QCOMPARE(f.titleHidden, 1);
    QCOMPARE(f.view.status, QStringLiteral("Playing"));
    QCOMPARE(f.view.track, QStringLiteral("Track: 1"));

    // Other buttons leave the jukebox alone.
    f.jukebox.play();
    // The jukebox was restarted just above, so any of these buttons pausing it or calling the
    // callback would show up below.
    for (const CdButton b : {CdButton::Next, CdButton::Pause, CdButton::Stop, CdButton::Eject})
        f.control.press(b);
    QCOMPARE(f.jukebox.playState(), MediaPlayer::PlayState::Playing);
    QCOMPARE(f.titleHidden, 1);
}

// The first open fails because /dev/sr1 has no disc yet. Play opens the same drive again before
// playing, which is why "open /dev/sr1" is recorded twice ahead of "play".
void CdControlTest::playRetriesAClosedDevice()
{
    Fixture f;
    f.control.openCdDevice(QStringLiteral("/dev/sr1")); // no disc yet
    f.device.drivesWithDisc << QStringLiteral("/dev/sr1"); // ... now there is
    f.control.press(CdButton::Play);
    QCOMPARE(f.device.calls, (QStringList{"open /dev/sr1", "open /dev/sr1", "play"}));
    QCOMPARE(f.view.status, QStringLiteral("Playing"));
}

// Back and Step seek by minus and plus five seconds. Record has an empty list because that button
// sends nothing to the device.
void CdControlTest::buttonsWorkTheDevice_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("Previous") << int(CdButton::Previous) << QStringList{"previous"};
    QTest::newRow("Next") << int(CdButton::Next) << QStringList{"next"};
    QTest::newRow("Pause") << int(CdButton::Pause) << QStringList{"pause"};
    QTest::newRow("Back") << int(CdButton::Back) << QStringList{"seek -5"};
    QTest::newRow("Step") << int(CdButton::Step) << QStringList{"seek 5"};
    QTest::newRow("Stop") << int(CdButton::Stop) << QStringList{"stop"};
    QTest::newRow("Record") << int(CdButton::Record) << QStringList{};
    QTest::newRow("Eject") << int(CdButton::Eject) << QStringList{"eject"};
}

void CdControlTest::buttonsWorkTheDevice()
{
    QFETCH(int, button);
    QFETCH(QStringList, calls);
    Fixture f;
    f.control.openCdDevice(QStringLiteral("/dev/sr0"));
    // Drops the open call so that only the button's own commands are compared.
    f.device.calls.clear();
    f.control.press(CdButton(button));
    QCOMPARE(f.device.calls, calls);
}

// The device and the bar are changed without going through CdControl. The next status tick must
// notice the hidden bar and disable its timer, and a fresh open must enable the timer again.
void CdControlTest::barHiddenFromOutsideStopsTheStatusEvents()
{
    Fixture f;
    f.control.openCdDevice(QStringLiteral("/dev/sr0"));
    QVERIFY(f.timers.isEnabled(CdControl::kStatusTimer));
    // The jukebox closes the device and hides the bar on its own.
    f.device.close();
    f.view.bar = false;
    f.runner.advance(CdControl::kStatusIntervalMs);
    QVERIFY(!f.timers.isEnabled(CdControl::kStatusTimer));
    f.control.openCdDevice(QStringLiteral("/dev/sr0"));
    QVERIFY(f.timers.isEnabled(CdControl::kStatusTimer));
}

QTEST_GUILESS_MAIN(CdControlTest)
#include "cdcontroltest.moc"
