/*
 * Tests Transport on its own, over the fakes of JukeboxFixture. Each test builds a Deck or a bare
 * fixture, sets the playlist, the fake player, the view and the timers, then calls Transport
 * methods directly or calls second_() so that an enabled continuous or shuffle handler runs. The
 * asserts read back the fake player's url, state, next and opens, the playlist selection, the
 * model's jukebox file, the pieces the view shows, the CD fake's calls and the dialog texts.
 * Whether continuous or shuffle is on is the enabled state of timer13 or timer12, and the mode
 * tests both set and read it there. The table-driven cases use Qt Test's _data functions with
 * QFETCH and QTEST.
 */
#include "jukebox/transport.h"
#include "jukeboxfixture.h"

#include <QTest>

namespace {

using enum TransportPiece;

// The transport over the fixture, with the continuous and shuffle steps on their timers.
struct Deck : JukeboxFixture
{
    // Counts the calls of the reconnect callback handed to Transport.
    int reconnects = 0;
    // Returned by the output check handed to Transport; setting it false makes every later check
    // report no output.
    bool outputThere = true;
    // Declared after both fields, so they are initialised before Transport is built; the lambdas
    // capture this, so they reach the Deck's own fields.
    Transport transport{jukebox, view, clock, [this] { ++reconnects; }, [this] { return outputThere; }};

    // A Deck holds four entries by default, named "/m/0.mp3" upward; Deck(0) leaves the playlist
    // empty.
    explicit Deck(int entries = 4)
    {
        // Registering a handler does not enable its timer, so a step runs only in tests that
        // switch that mode's timer on.
        timers.setHandler(jukebox.timerIds.timer13, [this] { transport.continuousStep(); });
        timers.setHandler(jukebox.timerIds.timer12, [this] { transport.shuffleStep(); });
        QStringList paths;
        for (int i = 0; i < entries; ++i)
            paths << QStringLiteral("/m/%1.mp3").arg(i);
        playlist.appendEntries(paths);
    }
    // For example, entry(2) is "/m/2.mp3".
    QString entry(int row) const { return playlist.entry(row); }
    // The player reaches the end of what it plays.
    void ends() { media.state = MediaPlayer::PlayState::Stopped; }
};

} // namespace

class TransportControllerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void shuffleIndex_data();
    void shuffleIndex();
    void continuousStepWaitsWhilePlayingThenGoesOn();
    void continuousStopsAfterTheLastEntry();
    void continuousWaitsForTheOutputAndPlaysTheFailedEntryAgain();
    void shuffleStepPicksAnEntryOnlyWhenStopped();
    void continuousHandsTheNextEntryAheadAndTakesItUp();
    void whatTheUserChangesDropsTheNextEntry_data();
    void whatTheUserChangesDropsTheNextEntry();
    void shuffleUsesThePickItHandedAhead();
    void playShowsTheJukeboxAndStartsAtTheSlider();
    void playWithNothingLoadedSaysSo();
    void everyStartClosesThePlayingCd_data();
    void everyStartClosesThePlayingCd();
    void stopRestsAtTheStartAndReconnectsOnce();
    void doubleClickSetsTheSliderRange();
    void modeToggles_data();
    void modeToggles();
    void volumeSteps_data();
    void volumeSteps();
};

// The row is the draw scaled by the count and rounded down: 3 × 0.9 = 2.7 gives 2, and 4 × 0.6 =
// 2.4 gives 2. A draw of 1.0 would give 3, past the end, and must come back to the last row, 2.
void TransportControllerTest::shuffleIndex_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("draw");
    QTest::addColumn<int>("row");
    QTest::newRow("3 at 0.2") << 3 << 0.2 << 0;
    QTest::newRow("3 at 0.9") << 3 << 0.9 << 2;
    QTest::newRow("4 at 0.6") << 4 << 0.6 << 2;
    QTest::newRow("1 at 0.99") << 1 << 0.99 << 0;
    QTest::newRow("3 at 0") << 3 << 0.0 << 0;
    QTest::newRow("draw of 1 stays in the list") << 3 << 1.0 << 2;
}

void TransportControllerTest::shuffleIndex()
{
    QFETCH(int, count);
    QFETCH(double, draw);
    QFETCH(int, row);
    QCOMPARE(Transport::shuffleIndex(count, draw), row);
}

// Only a Stopped player moves the continuous step on; every other state leaves the selection and
// the url where they are.
void TransportControllerTest::continuousStepWaitsWhilePlayingThenGoesOn()
{
    Deck d;
    d.playlist.select(0);
    d.media.setUrl(d.entry(0));
    d.timers.setEnabled(d.jukebox.timerIds.timer13, true);
    for (MediaPlayer::PlayState state : {MediaPlayer::PlayState::Playing, MediaPlayer::PlayState::Paused, MediaPlayer::PlayState::Undefined}) {
        d.media.state = state;
        d.second_();
        QCOMPARE(d.playlist.selectedIndex(), 0);
        QCOMPARE(d.media.url(), d.entry(0));
    }
    // After the end, one tick selects the next row, opens it, starts it and records it as the
    // model's jukebox file.
    d.ends();
    d.second_();
    QCOMPARE(d.playlist.selectedIndex(), 1);
    QCOMPARE(d.media.url(), d.entry(1));
    QCOMPARE(d.media.state, MediaPlayer::PlayState::Playing);
    QCOMPARE(d.model.jukeboxFile(), d.entry(1));
}

// With two entries, row 1 is the last. The second tick checks that the step neither wraps to row 0
// nor restarts the player.
void TransportControllerTest::continuousStopsAfterTheLastEntry()
{
    Deck d(2);
    d.playlist.select(1);
    d.media.setUrl(d.entry(1));
    d.timers.setEnabled(d.jukebox.timerIds.timer13, true);
    d.ends();
    d.second_();
    d.second_();
    QCOMPARE(d.playlist.selectedIndex(), 1);
    QCOMPARE(d.media.url(), d.entry(1));
    QCOMPARE(d.media.state, MediaPlayer::PlayState::Stopped);
}

void TransportControllerTest::continuousWaitsForTheOutputAndPlaysTheFailedEntryAgain()
{
    Deck d(6);
    d.playlist.select(0);
    d.media.setUrl(d.entry(0));
    d.timers.setEnabled(d.jukebox.timerIds.timer13, true);
    d.outputThere = false;
    d.media.failing = true;
    // Every file fails at once: two more entries are tried, then the third failure in a row
    // finds no output and the step waits.
    for (int expected : {1, 2, 2, 2}) {
        d.ends();
        d.second_();
        QCOMPARE(d.playlist.selectedIndex(), expected);
    }
    QVERIFY(d.transport.waitingForOutput());
    QCOMPARE(d.media.url(), d.entry(2));

    // With the output back and files playable, the waiting step replays row 2 instead of skipping
    // it. Only the next end moves on to row 3.
    d.outputThere = true;
    d.media.failing = false;
    d.ends();
    d.second_();
    QVERIFY(!d.transport.waitingForOutput());
    QCOMPARE(d.playlist.selectedIndex(), 2);
    QCOMPARE(d.media.state, MediaPlayer::PlayState::Playing);
    d.ends();
    d.second_();
    QCOMPARE(d.playlist.selectedIndex(), 3);
}

// Before ends() the player is not Stopped, so the shuffle step leaves the foreign url alone. After
// the end, the only row, 0, is picked.
void TransportControllerTest::shuffleStepPicksAnEntryOnlyWhenStopped()
{
    Deck d(1);
    d.media.setUrl(QStringLiteral("/m/other.mp3"));
    d.timers.setEnabled(d.jukebox.timerIds.timer12, true);
    d.second_();
    QCOMPARE(d.media.url(), QStringLiteral("/m/other.mp3"));
    d.ends();
    d.second_();
    QCOMPARE(d.playlist.selectedIndex(), 0);
    QCOMPARE(d.media.url(), d.entry(0));
    QCOMPARE(d.model.jukeboxFile(), d.entry(0));

    // An empty playlist gives the shuffle step nothing to draw from, so no url is set.
    Deck empty(0);
    empty.timers.setEnabled(empty.jukebox.timerIds.timer12, true);
    empty.second_();
    QCOMPARE(empty.media.url(), QString());
}

// While an entry plays, continuous mode queues the following entry as media.next. startNext() acts
// out a gapless handover. The tick then only brings the selection and the model up to date, which
// the unchanged open count shows.
void TransportControllerTest::continuousHandsTheNextEntryAheadAndTakesItUp()
{
    Deck d(3);
    d.playlist.select(0);
    d.media.setUrl(d.entry(0));
    d.timers.setEnabled(d.jukebox.timerIds.timer13, true);
    d.second_();
    QCOMPARE(d.media.next, d.entry(1));
    const int opens = d.media.opens;

    // The next entry follows without a gap; the step then shows it as it would after an end.
    QVERIFY(d.media.startNext());
    d.second_();
    QCOMPARE(d.playlist.selectedIndex(), 1);
    QCOMPARE(d.media.url(), d.entry(1));
    QCOMPARE(d.model.jukeboxFile(), d.entry(1));
    QCOMPARE(d.media.state, MediaPlayer::PlayState::Playing);
    QCOMPARE(d.media.opens, opens); // taken up, not opened again
    QCOMPARE(d.media.next, d.entry(2));

    // The last entry has nothing after it.
    QVERIFY(d.media.startNext());
    d.second_();
    QCOMPARE(d.playlist.selectedIndex(), 2);
    // Nothing is queued after the last entry, so its end leaves the player Stopped on row 2.
    QCOMPARE(d.media.next, QString());
    d.ends();
    d.second_();
    QCOMPARE(d.playlist.selectedIndex(), 2);
    QCOMPARE(d.media.state, MediaPlayer::PlayState::Stopped);
}

// Each row is one user action taken after continuous mode has queued row 1.
void TransportControllerTest::whatTheUserChangesDropsTheNextEntry_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("nextRow"); // what is handed ahead after the change; -1: nothing
    QTest::addColumn<bool>("tick");   // looked at after the next tick, else at once
    for (const char *change : {"stop", "continuous off"})
        QTest::newRow(change) << QString::fromLatin1(change) << -1 << true;
    QTest::newRow("shuffle on") << QStringLiteral("shuffle on") << -1 << false;
    // Selecting row 2 queues row 3. Selecting row 4, the last of five, leaves nothing to queue.
    QTest::newRow("another entry selected") << QStringLiteral("select") << 3 << true;
    QTest::newRow("the last entry selected") << QStringLiteral("select last") << -1 << true;
    QTest::newRow("another entry played") << QStringLiteral("double click") << 3 << true;
    QTest::newRow("a shorter list loaded") << QStringLiteral("load") << -1 << true;
}

// Starts from continuous on, row 0 playing and row 1 queued, then applies the change under test.
void TransportControllerTest::whatTheUserChangesDropsTheNextEntry()
{
    QFETCH(QString, change);
    QFETCH(int, nextRow);
    QFETCH(bool, tick);
    Deck d(5);
    d.playlist.select(0);
    d.media.setUrl(d.entry(0));
    // The Deck's timers start off, so this press turns continuous mode on.
    d.transport.toggleContinuous();
    d.second_();
    QCOMPARE(d.media.next, d.entry(1));
    if (change == QLatin1String("stop")) {
        d.transport.stop();
    } else if (change == QLatin1String("continuous off")) {
        d.transport.toggleContinuous();
    } else if (change == QLatin1String("shuffle on")) {
        d.transport.toggleShuffle();
    } else if (change.startsWith(QLatin1String("select"))) {
        // Row 4 is the last of the five entries.
        d.transport.selectFromCode(change.endsWith(QLatin1String("last")) ? 4 : 2);
    } else if (change == QLatin1String("double click")) {
        d.playlist.select(2);
        d.transport.playEntry(2);
    } else {
        // The list is swapped through the playlist alone, bypassing Transport, so the stale queued
        // entry can only be dropped at the next tick.
        d.playlist.clear();
        d.playlist.appendEntries({QStringLiteral("/n/only.mp3")});
        d.playlist.select(0);
    }
    if (tick)
        d.second_();
    QCOMPARE(d.media.next, nextRow < 0 ? QString() : d.entry(nextRow));
}

// Forty entries make it unlikely that a fresh draw repeats the queued pick by chance.
void TransportControllerTest::shuffleUsesThePickItHandedAhead()
{
    Deck d(40);
    d.playlist.select(0);
    d.media.setUrl(d.entry(0));
    d.transport.toggleShuffle();
    d.second_();
    const QString ahead = d.media.next;
    QVERIFY(!ahead.isEmpty());
    d.second_(); // drawn once per entry
    QCOMPARE(d.media.next, ahead);

    // Later, at another time of the clock, the pick handed ahead is the one played.
    d.clock.time = d.clock.time.addSecs(37);
    QVERIFY(d.media.startNext());
    const int opens = d.media.opens;
    d.second_();
    QCOMPARE(d.media.url(), ahead);
    QCOMPARE(d.playlist.entry(d.playlist.selectedIndex()), ahead);
    QCOMPARE(d.model.jukeboxFile(), ahead);
    QCOMPARE(d.media.opens, opens);
    QVERIFY(!d.media.next.isEmpty()); // the pick after it
}

// Before play(), the player is paused and disabled, timers 21 and 23 are on, and the slider sits
// at 42 of 90. Play must swap those timers for 11 and 16, seek to the slider's 42, show the
// jukebox pieces, hide MorphDisplay10 and the CD bar, close the CD once, and raise no message.
void TransportControllerTest::playShowsTheJukeboxAndStartsAtTheSlider()
{
    Deck d;
    const auto ids = d.jukebox.timerIds;
    d.timers.setEnabled(ids.timer21, true);
    d.timers.setEnabled(ids.timer23, true);
    d.media.setUrl(d.entry(1));
    d.media.pause();
    d.media.setEnabled(false);
    d.view.sliderMax = 90;
    d.view.sliderValue = 42;

    d.transport.play();
    QCOMPARE(d.media.state, MediaPlayer::PlayState::Playing);
    QCOMPARE(d.media.position, 42.0);
    QVERIFY(d.media.enabled());
    QCOMPARE(d.model.jukeboxFile(), d.entry(1));
    QVERIFY(d.timers.isEnabled(ids.timer11) && d.timers.isEnabled(ids.timer16));
    QVERIFY(!d.timers.isEnabled(ids.timer21) && !d.timers.isEnabled(ids.timer23));
    for (TransportPiece piece : {Lbltitle, Frame6, Frame2, Frame3, Picture10, Picture14, Command35, Command17, Playlist})
        QVERIFY2(d.view.isShown(piece), qPrintable(QString::number(int(piece))));
    QVERIFY(!d.view.isShown(MorphDisplay10));
    QVERIFY(!d.view.isShown(MMControl1));
    QCOMPARE(d.cd.calls, QStringList{QStringLiteral("close")});
    QVERIFY(d.dialogs.messages.isEmpty());
}

void TransportControllerTest::everyStartClosesThePlayingCd_data()
{
    QTest::addColumn<QString>("way");
    for (const char *way : {"next", "back", "continuous step", "shuffle step", "double click", "play"})
        QTest::newRow(way) << QString::fromLatin1(way);
}

// Every way of starting an entry must close a playing CD exactly once and hide its MMControl1 bar.
void TransportControllerTest::everyStartClosesThePlayingCd()
{
    QFETCH(QString, way);
    Deck d(3);
    d.playlist.select(1);
    d.media.setUrl(d.entry(1));
    d.cd.currentMode = CdDevice::Playing;
    d.view.shown[MMControl1] = true;
    if (way == QLatin1String("next")) {
        d.transport.next();
    } else if (way == QLatin1String("back")) {
        d.transport.back();
    } else if (way == QLatin1String("continuous step")) {
        d.timers.setEnabled(d.jukebox.timerIds.timer13, true);
        d.ends();
        d.second_();
    } else if (way == QLatin1String("shuffle step")) {
        d.timers.setEnabled(d.jukebox.timerIds.timer12, true);
        d.ends();
        d.second_();
    } else if (way == QLatin1String("double click")) {
        d.transport.playEntry(2);
    } else {
        d.transport.play();
    }
    QCOMPARE(d.media.state, MediaPlayer::PlayState::Playing);
    QCOMPARE(d.cd.mode(), int(CdDevice::NotOpen));
    // Closed once, and its bar hidden with it.
    QCOMPARE(d.cd.calls, QStringList{QStringLiteral("close")});
    QVERIFY(!d.view.isShown(MMControl1));
}

// Entries exist but none is loaded, so play() reports it, clears the stale model file and leaves
// the player Undefined.
void TransportControllerTest::playWithNothingLoadedSaysSo()
{
    Deck d;
    d.model.setJukeboxFile(QStringLiteral("/m/stale.mp3"));
    d.transport.play();
    QCOMPARE(d.dialogs.texts(), QStringList{QStringLiteral("No file to play")});
    QCOMPARE(d.model.jukeboxFile(), QString());
    QCOMPARE(d.media.state, MediaPlayer::PlayState::Undefined);
}

// Uses the three-callback constructor, with no output check. reconnects ending at 1, although the
// callback calls stop() again from inside, shows that a nested stop does not reconnect a second
// time.
void TransportControllerTest::stopRestsAtTheStartAndReconnectsOnce()
{
    JukeboxFixture f;
    int reconnects = 0;
    // Set after construction because the lambda needs the Transport's own address.
    Transport *inner = nullptr;
    // A reconnect that stops again from inside, as a modal message's timers would.
    Transport transport(f.jukebox, f.view, f.clock, [&] {
        ++reconnects;
        inner->stop();
    });
    inner = &transport;
    f.media.setUrl(QStringLiteral("/m/a.mp3"));
    f.media.position = 30;
    f.view.sliderMax = 90;
    f.view.sliderValue = 30;
    f.view.shown[Cont] = true;

    transport.stop();
    QCOMPARE(reconnects, 1);
    QCOMPARE(f.media.state, MediaPlayer::PlayState::Paused);
    QVERIFY(!f.media.enabled());
    QCOMPARE(f.media.position, 0.0);
    QCOMPARE(f.view.sliderValue, 0);
    for (TransportPiece piece : {Frame6, Lbltitle, Cont, Shuff})
        QVERIFY(!f.view.isShown(piece));
    QVERIFY(f.view.isShown(MorphDisplay10));
}

// The slider's maximum comes from the player's length: a length of 0 gives 0, and 89.5 lies
// halfway between 89 and 90 and goes to the even 90.
void TransportControllerTest::doubleClickSetsTheSliderRange()
{
    Deck d;
    d.media.length = 0; // the fake knows no length until told
    d.transport.playEntry(2);
    QCOMPARE(d.media.url(), d.entry(2));
    QCOMPARE(d.model.jukeboxFile(), d.entry(2));
    QCOMPARE(d.view.sliderMax, 0);

    d.media.length = 89.5; // halves round to even
    d.transport.playEntry(3);
    QCOMPARE(d.view.sliderMax, 90);

    // Row 7 is past the four entries, so nothing can be loaded.
    d.transport.playEntry(7); // past the end: nothing to play
    QCOMPARE(d.dialogs.texts(), QStringList{QStringLiteral("No file to play")});
}

// After any press, at most one mode is on. Pressing a mode's own button while it is on turns
// everything off, and pressing either button with both on also turns everything off. The indicator
// is shown only for the mode that is switched on.
void TransportControllerTest::modeToggles_data()
{
    QTest::addColumn<bool>("shuffleBefore");
    QTest::addColumn<bool>("continuousBefore");
    QTest::addColumn<bool>("pressContinuous");
    QTest::addColumn<bool>("shuffleAfter");
    QTest::addColumn<bool>("continuousAfter");
    QTest::addColumn<bool>("contShown"); // false: left as it was (hidden)
    QTest::addColumn<bool>("shuffShown");
    QTest::newRow("CONT from both on") << true << true << true << false << false << false << false;
    QTest::newRow("CONT from off") << false << false << true << false << true << true << false;
    QTest::newRow("CONT from shuffle") << true << false << true << false << true << true << false;
    QTest::newRow("CONT from continuous") << false << true << true << false << false << false << false;
    QTest::newRow("SHUFFLE from continuous") << false << true << false << true << false << false << true;
    QTest::newRow("SHUFFLE from both on") << true << true << false << false << false << false << false;
}

void TransportControllerTest::modeToggles()
{
    QFETCH(bool, shuffleBefore);
    QFETCH(bool, continuousBefore);
    QFETCH(bool, pressContinuous);
    Deck d;
    const auto ids = d.jukebox.timerIds;
    // Sets the starting modes straight on the timers, with no press.
    d.timers.setEnabled(ids.timer12, shuffleBefore);
    d.timers.setEnabled(ids.timer13, continuousBefore);
    if (pressContinuous)
        d.transport.toggleContinuous();
    else
        d.transport.toggleShuffle();
    QTEST(d.transport.shuffleOn(), "shuffleAfter");
    QTEST(d.transport.continuousOn(), "continuousAfter");
    QTEST(d.view.isShown(Cont), "contShown");
    QTEST(d.view.isShown(Shuff), "shuffShown");
}

// Each press moves the volume by 10 and clamps it to 0–100: 95 goes up to 100, and 5 goes down to
// 0.
void TransportControllerTest::volumeSteps_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("after");
    QTest::newRow("up") << 50 << true << 60;
    QTest::newRow("up stops at 100") << 95 << true << 100;
    QTest::newRow("down") << 50 << false << 40;
    QTest::newRow("down stops at 0") << 5 << false << 0;
}

void TransportControllerTest::volumeSteps()
{
    QFETCH(int, before);
    QFETCH(bool, up);
    Deck d;
    d.media.level = before;
    up ? d.transport.volumeUp() : d.transport.volumeDown();
    QTEST(d.media.volume(), "after");
}

QTEST_MAIN(TransportControllerTest)
#include "transportcontrollertest.moc"
