/*
 * Tests NowPlaying, which copies the two players' position, length and volume into the model's
 * texts and the view's slider, and drives the scrolling titles. Strip ties the fixture's timers to
 * the two followers and the two marquees. A test enables the timers it needs and advances the
 * virtual runner, then reads the model and the view. Other tests call NowPlaying directly: the
 * static quietFor on a lone FakePlayer, or the marquee over a separate TimerTable whose runner
 * records the rests it is asked for.
 */
#include "jukebox/nowplaying.h"
#include "jukebox/transport.h"
#include "jukeboxfixture.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>

namespace {

// The read-outs over the fixture, with the followers and marquees on their timers.
struct Strip : JukeboxFixture
{
    // Transport must be declared first, because NowPlaying takes it and members are built in
    // declaration order.
    Transport transport{jukebox, view, clock};
    NowPlaying nowPlaying{jukebox, view, transport};

    Strip()
    {
        const JukeboxTimers &ids = jukebox.timerIds;
        // The periods come from the fixture: Timer11 follows the jukebox player every 25 ms and
        // Timer21 the search player every 800 ms. Timer16 and Timer23 are the marquees, at 800 and
        // 850 ms.
        timers.setHandler(ids.timer11, [this] { nowPlaying.followJukebox(); });
        timers.setHandler(ids.timer21, [this] { nowPlaying.followSearchPlayer(); });
        timers.setHandler(ids.timer16, [this] { nowPlaying.jukeboxMarquee(); });
        timers.setHandler(ids.timer23, [this] { nowPlaying.searchMarquee(); });
    }
    // The fixture adds every timer disabled, so only the timers a test turns on ever tick.
    void on(TimerTable::Handle timer) { timers.setEnabled(timer, true); }
};

// Records the rests asked of it and reports the skipped ticks the test sets, as a runner
// that skips resting ticks would; its clock never moves.
class RestRecordingRunner : public TimerRunner
{
public:
    // With start doing nothing, no tick ever runs by itself, and the test calls the handlers by
    // hand.
    void start(int, int, Tick) override {}
    void stop(int) override {}
    void rest(int id, int forMs) override { rests << qMakePair(id, forMs); }
    // The same count is returned for every timer id.
    int skippedTicks(int) const override { return skipped; }

    QList<QPair<int, int>> rests;
    int skipped = 0;
};

} // namespace

class NowPlayingControllerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void follower_data();
    void follower();
    void aFileWithoutLengthDropsTheTimesBeforeIt();
    void timeTextsChangeOncePerSecond();
    void followerWaitsOutAHeldPosition_data();
    void followerWaitsOutAHeldPosition();
    void readoutsFollowAtTheMarqueeTick();
    void marqueeRestsWithNoTitle();
    void searchMarqueeHoldsTheJukeboxAtItsStart();
    void searchAddButton_data();
    void searchAddButton();
    void volumeAndWebAddress();
};

// Seconds round half to even: 84.4 gives 84, 89.5 gives 90 and 2.5 gives 2. Minutes grow to three
// digits past 99, and a NaN position reads as 0. With no length the slider's maximum is 0, so the
// fake slider refuses any position and keeps 0.
void NowPlayingControllerTest::follower_data()
{
    QTest::addColumn<double>("position");
    QTest::addColumn<double>("length");
    QTest::addColumn<QString>("elapsed");
    QTest::addColumn<QString>("total");
    QTest::addColumn<int>("slider");
    QTest::addColumn<int>("sliderMax");
    QTest::newRow("mid-track") << 84.4 << 89.5 << "01:24" << "/01:30" << 84 << 90;
    QTest::newRow("half a second rounds to even") << 2.5 << 200.0 << "00:02" << "/03:20" << 2 << 200;
    QTest::newRow("a hundred minutes") << 6000.0 << 6001.0 << "100:00" << "/100:01" << 6000 << 6001;
    QTest::newRow("nonsense position") << std::nan("") << 42.0 << "00:00" << "/00:42" << 0 << 42;
    // With no length, the total shows "\00:00" at 0.4 s and "/--:--" at 3 s. These rows pin no
    // threshold between the two.
    QTest::newRow("no length yet") << 0.4 << 0.0 << "00:00" << "\\00:00" << 0 << 0;
    QTest::newRow("no length at all") << 3.0 << 0.0 << "00:03" << "/--:--" << 0 << 0;
}

void NowPlayingControllerTest::follower()
{
    QFETCH(double, position);
    QFETCH(double, length);
    Strip s;
    // The fake's setUrl sets the position to 0, so the position is set after it.
    s.media.setUrl(QStringLiteral("/m/a.mp3"));
    s.media.position = position;
    s.media.length = length;
    s.on(s.jukebox.timerIds.timer11);
    s.runner.advance(50); // the first tick may meet the previous, smaller range
    QTEST(s.model.elapsedText(), "elapsed");
    QTEST(s.model.totalTimeText(), "total");
    QTEST(s.view.sliderValue, "slider");
    QTEST(s.view.sliderMax, "sliderMax");
}

void NowPlayingControllerTest::aFileWithoutLengthDropsTheTimesBeforeIt()
{
    Strip s;
    s.media.setUrl(QStringLiteral("/m/seven.mp3"));
    s.media.position = 7;
    s.media.length = 7;
    s.on(s.jukebox.timerIds.timer11);
    s.runner.advance(50);
    QCOMPARE(s.model.totalTimeText(), QStringLiteral("/00:07"));
    // The new file has no length. After it has played 5.2 s, the read-outs must show its own
    // elapsed time and "/--:--", not the old file's 7 s.
    s.media.setUrl(QStringLiteral("/m/mpeg2.mp3"));
    s.media.length = 0;
    s.media.position = 0.3;
    s.runner.advance(50);
    s.media.position = 5.2;
    s.runner.advance(50);
    QCOMPARE(s.model.elapsedText(), QStringLiteral("00:05"));
    QCOMPARE(s.model.totalTimeText(), QStringLiteral("/--:--"));
}

void NowPlayingControllerTest::timeTextsChangeOncePerSecond()
{
    Strip s;
    s.second.setUrl(QStringLiteral("/s/b.mp3"));
    s.second.length = 60;
    s.second.position = 10.2;
    QSignalSpy changes(&s.model, &Form1Model::elapsedTextChanged);
    s.on(s.jukebox.timerIds.timer21);
    // 4000 ms is five ticks of the 800 ms timer, yet the position stays at 10.2 s, so the text
    // changes only once. Moving to 11 s makes the second change.
    s.runner.advance(4000);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(s.model.elapsedText(), QStringLiteral("00:10"));
    s.second.position = 11;
    s.runner.advance(800);
    QCOMPARE(changes.size(), 2);
    QCOMPARE(s.view.sliderValue, 11);
    QCOMPARE(s.view.sliderMax, 60);
}

void NowPlayingControllerTest::followerWaitsOutAHeldPosition_data()
{
    QTest::addColumn<double>("position");
    QTest::addColumn<int>("heldMs");
    QTest::addColumn<int>("quietMs");
    // The whole seconds change as the position passes 9.5; the follower looks 5 ms after.
    QTest::newRow("far from the change, not held") << 9.0 << 0 << 505;
    QTest::newRow("far from the change, held") << 9.0 << 100 << 505;
    QTest::newRow("close, not held") << 9.46 << 0 << 45;
    QTest::newRow("just before, not held") << 9.499 << 0 << 6;
    // When the hold outlasts the time to the change (100 ms against 45), the follower waits out
    // the hold plus 1 ms, here 101. A shorter hold (10 ms) leaves the 45 unchanged.
    QTest::newRow("close, held: until it is asked again") << 9.46 << 100 << 101;
    QTest::newRow("close, held a little") << 9.46 << 10 << 45;
    QTest::newRow("past the change, held") << 9.75 << 60 << 755;
    QTest::newRow("just past the change") << 9.501 << 0 << 1004;
}

void NowPlayingControllerTest::followerWaitsOutAHeldPosition()
{
    // Near the next whole second the follower ticks on; while the player holds its last
    // position those ticks could read nothing new, but the first one after must tick.
    QFETCH(double, position);
    QFETCH(int, heldMs);
    FakePlayer player;
    player.setUrl(QStringLiteral("/m/a.mp3"));
    player.length = 30;
    player.position = position;
    player.heldMs = heldMs;
    // value_or(-1) makes "no quiet time" comparable in a row; no row here expects it.
    QTEST(NowPlaying::quietFor(player).value_or(-1), "quietMs");
}

void NowPlayingControllerTest::readoutsFollowAtTheMarqueeTick()
{
    Strip s;
    s.media.setUrl(QStringLiteral("/m/abc.mp3"));
    s.media.length = 30;
    s.media.position = 7;
    s.media.level = 70;
    s.on(s.jukebox.timerIds.timer11);
    s.on(s.jukebox.timerIds.timer16);
    // showVolume writes the model's volume text at once, without a timer.
    s.nowPlaying.showVolume();
    QCOMPARE(s.model.volumeText(), QStringLiteral("70 %"));
    // At 799 ms the jukebox follower has already set the model's elapsed text, but the view's
    // read-outs and shownElapsed still wait for the first marquee tick at 800 ms.
    s.runner.advance(799);
    QCOMPARE(s.model.elapsedText(), QStringLiteral("00:07"));
    QCOMPARE(s.view.readouts, (QStringList{QString(), QString(), QString()}));
    QCOMPARE(s.nowPlaying.shownElapsed(), QStringLiteral("00:00"));
    s.runner.advance(1);
    QCOMPARE(s.view.readouts, (QStringList{"00:07", "/00:30", "70 %"}));
    QCOMPARE(s.nowPlaying.shownElapsed(), QStringLiteral("00:07"));
    QCOMPARE(s.nowPlaying.shownTotal(), QStringLiteral("/00:30"));
    QCOMPARE(s.nowPlaying.shownVolume(), QStringLiteral("70 %"));
    // The marquee's first step shows just the path's first character, aligned right.
    QCOMPARE(s.view.title, QStringLiteral("/"));
    QCOMPARE(s.view.titleAlignment, Qt::AlignRight | Qt::AlignVCenter);
}

// With no title the marquee shows nothing, so it rests until something happens; the ticks
// it skipped count on its position, and a change of a read-out it copies wakes it.
void NowPlayingControllerTest::marqueeRestsWithNoTitle()
{
    Strip s;
    RestRecordingRunner runner;
    TimerTable timers(runner);
    // This is a copy of the fixture's jukebox pointed at the recording runner's table, so only
    // Timer16 is seen resting.
    Jukebox jukebox = s.jukebox;
    jukebox.timers = &timers;
    jukebox.timerIds.timer16 = timers.add(QStringLiteral("Timer16"), 800, true);
    const int id = runner.rests.isEmpty() ? -1 : runner.rests.last().first; // no handler: rests
    runner.rests.clear();
    NowPlaying nowPlaying{jukebox, s.view, s.transport};
    // A separate Marquee, stepped alongside, predicts the title: each jukeboxMarquee call must
    // match that many steps.
    Marquee stepped;

    nowPlaying.jukeboxMarquee();
    stepped.step(QString());
    QCOMPARE(runner.rests, (QList<QPair<int, int>>{{id, TimerTable::kUntilSomethingHappens}}));
    QCOMPARE(s.view.title, QString());

    runner.rests.clear();
    s.model.setElapsedText(QStringLiteral("00:03"));
    s.model.setVolumeText(QStringLiteral("40 %"));
    // Each change of a read-out the marquee copies wakes it with a rest of 0, one per change.
    QCOMPARE(runner.rests, (QList<QPair<int, int>>{{id, 0}, {id, 0}}));

    runner.rests.clear();
    runner.skipped = 45;
    nowPlaying.jukeboxMarquee(); // still no title
    // The 45 skipped ticks plus the current one make 46 steps.
    for (int tick = 0; tick < 46; ++tick)
        stepped.step(QString());
    // Even with no title, the marquee tick copies the model's read-outs into the view.
    QCOMPARE(s.view.readouts, (QStringList{"00:03", s.model.totalTimeText(), "40 %"}));
    QCOMPARE(runner.rests, (QList<QPair<int, int>>{{id, TimerTable::kUntilSomethingHappens}}));

    runner.rests.clear();
    runner.skipped = 2;
    const QString path = QStringLiteral("/m/a title.mp3");
    s.media.setUrl(path);
    nowPlaying.jukeboxMarquee();
    // The two skipped ticks are stepped with the old empty title, and only the current tick with
    // the new path.
    stepped.step(QString());
    stepped.step(QString());
    QCOMPARE(s.view.title, stepped.step(path).text);
    QCOMPARE(runner.rests, (QList<QPair<int, int>>{{id, 0}})); // moving: it ticks on
    runner.skipped = 0;
    // With no skips left, each call is one step.
    for (int tick = 0; tick < 40; ++tick) {
        nowPlaying.jukeboxMarquee();
        QCOMPARE(s.view.title, stepped.step(path).text);
    }
}

void NowPlayingControllerTest::searchMarqueeHoldsTheJukeboxAtItsStart()
{
    Strip s;
    s.media.setUrl(QStringLiteral("/m/a.mp3"));
    s.media.position = 30;
    // The slider gets a range first, because the fake slider ignores values outside 0..max and
    // would drop the 30 and the later 0.
    s.view.sliderMax = 100;
    s.view.sliderValue = 30;
    s.second.setUrl(QStringLiteral("/s/b.mp3"));
    s.on(s.jukebox.timerIds.timer23);
    // A search-marquee tick with a search file loaded pauses the jukebox player, rewinds it to 0
    // and moves its slider to 0. Each further tick adds one character of the search path to the
    // title.
    s.runner.advance(850);
    QCOMPARE(s.media.state, MediaPlayer::PlayState::Paused);
    QCOMPARE(s.media.position, 0.0);
    QCOMPARE(s.view.sliderValue, 0);
    QCOMPARE(s.view.title, QStringLiteral("Now Playing  /"));
    s.runner.advance(850);
    QCOMPARE(s.view.title, QStringLiteral("Now Playing  /s"));
}

void NowPlayingControllerTest::searchAddButton_data()
{
    QTest::addColumn<bool>("panel");
    QTest::addColumn<QString>("status");
    QTest::addColumn<double>("position");
    QTest::addColumn<bool>("shownBefore");
    QTest::addColumn<bool>("shownAfter");
    // The add button needs a search panel, and an empty status hides it. A found status shows it
    // once the search player is past 0, and at 0 the button keeps its state.
    QTest::newRow("no search panel") << false << "Found 3" << 5.0 << false << false;
    QTest::newRow("empty status hides") << true << "" << 5.0 << true << false;
    QTest::newRow("found and playing shows") << true << "Found 3" << 5.0 << false << true;
    QTest::newRow("found, not started: unchanged") << true << "Found 3" << 0.0 << false << false;
    QTest::newRow("found, not started, shown stays") << true << "Found 3" << 0.0 << true << true;
}

void NowPlayingControllerTest::searchAddButton()
{
    QFETCH(bool, panel);
    QFETCH(QString, status);
    QFETCH(double, position);
    QFETCH(bool, shownBefore);
    Strip s;
    s.view.searchPanel = panel;
    s.view.status = status;
    s.view.addShown = shownBefore;
    s.second.setUrl(QStringLiteral("/s/b.mp3"));
    s.second.position = position;
    // The button's state is decided by a direct call, with no timer involved.
    s.nowPlaying.searchAddButton();
    QTEST(s.view.addShown, "shownAfter");
}

void NowPlayingControllerTest::volumeAndWebAddress()
{
    Strip s;
    s.media.level = 0;
    s.nowPlaying.showVolume();
    QCOMPARE(s.model.volumeText(), QStringLiteral("0 %"));
    QCOMPARE(s.view.message, QString());
    // The web address goes to the view's message. It was empty after showVolume, which writes only
    // the model.
    s.nowPlaying.showWebAddress();
    QCOMPARE(s.view.message, NowPlaying::kWebAddress);
}

QTEST_MAIN(NowPlayingControllerTest)
#include "nowplayingcontrollertest.moc"
