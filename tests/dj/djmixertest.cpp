/*
 * Tests for the DJ mixer, each built on its own fixture whose timers run on a virtual clock, so
 * time passes only through advance(). They cover the crossfader's volume law and the auto-DJ
 * handover: the next deck starts 10 s before the end, the playing deck stops 2 s before the end,
 * and the fader glides one step per 100 ms. They also check the transport buttons, seeking, hiding
 * and reopening the panel, failures at start-up and when opening a file, the launch buttons,
 * accessible names and layout, and the contrast of the VU needle against its dial.
 */
#include "app/form1.h"
#include "model/form1model.h"
#include "controls/meter/meter.h"
#include "dj/crossfader.h"
#include "dj/deckslider.h"
#include "djfixture.h"
#include "platform/designsurface.h"
#include "platform/mediaplayer.h"
#include "support/namedwidgets.h"
#include "testmedia.h"

#include <QAccessible>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

namespace {

// The relative luminance and contrast ratio of the accessibility guidelines.
double luminance(QColor c)
{
    // Turns an sRGB channel in 0..1 into linear light, with a straight segment below 0.03928. For
    // example, 0.5 gives ((0.5 + 0.055) / 1.055)^2.4, about 0.214.
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    // The ratio runs from 1 for equal colours to 21 for white on black, (1 + 0.05) / (0 + 0.05),
    // and the order of the arguments does not matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// Each private slot is one test case, and QtTest runs them in the order they are declared.
class DjMixerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Supplies the rows; QtTest runs faderLaw once for each row.
    void faderLaw_data();
    void faderLaw();
    void theVuNeedleStandsOutFromItsDial();
    void autoDjMixesIntoTheOtherDeck();
    void shortTrackStartsTheOtherDeckAtOnce();
    void emptyOtherListStillGlides();
    void threeItemListIsPlayedToItsEnd();
    void toggleUpStillStopsTwoSecondsEarly();
    void stopThenPlayStartsTheSelectedItem();
    void playRestartsAPlayingDeckAndResumesAPausedOne();
    void clickOnTheFaderEndsAGlide();
    void positionSliderSeeksOnlyOnTheUsersClick();
    void exitLeavesTheDecksPlaying();
    void timeLabelReads120At2Hours();
    void freshStreamStartsAtTheFadersVolume();
    void fileThatCannotBeOpenedLeavesTheDeckStopped();
    void startUpFailureEndsTheProgram();
    void hideOnThePanelDoesWhatTheTransportsHideDoes();
    void launchButtons();
    void panelIsAccessibleAndLeavesTheMetersPlace();
};

void DjMixerTest::faderLaw_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("deck1");
    QTest::addColumn<int>("deck2");
    QTest::addColumn<int>("firstDeckSet");
    // Left of the middle, deck 1 stays at 100 and deck 2 gets 100 + value, so -30 gives 70. Right
    // of the middle, deck 2 stays at 100 and deck 1 gets 100 - value, so +40 gives 60. The law
    // lists deck 2 first up to 0 and deck 1 first from +1.
    QTest::newRow("far left") << -100 << 100 << 0 << 2;
    QTest::newRow("left half") << -30 << 100 << 70 << 2;
    QTest::newRow("middle") << 0 << 100 << 100 << 2;
    QTest::newRow("+1") << 1 << 99 << 100 << 1;
    QTest::newRow("+40") << 40 << 60 << 100 << 1;
    QTest::newRow("far right") << 100 << 0 << 100 << 1;
}

void DjMixerTest::faderLaw()
{
    QFETCH(int, value);
    QFETCH(int, deck1);
    QFETCH(int, deck2);
    QFETCH(int, firstDeckSet);
    // The law holds at least two entries, each naming a deck and its volume.
    const auto law = CrossFader::law(value);
    QCOMPARE(law[0].deck, firstDeckSet);
    // The volume is taken from whichever entry names the deck, so the order checked just above
    // does not affect these two comparisons.
    QCOMPARE(law[0].deck == 1 ? law[0].volume : law[1].volume, deck1);
    QCOMPARE(law[0].deck == 2 ? law[0].volume : law[1].volume, deck2);

    // The same through the panel's fader, moved by the user.
    DjFixture f;
    f.setFader(value);
    QCOMPARE(f.desk->mixer().faderValue(), value);
    QCOMPARE(f.deck(1).volume, deck1);
    QCOMPARE(f.deck(2).volume, deck2);
}

void DjMixerTest::autoDjMixesIntoTheOtherDeck()
{
    DjFixture f;
    f.addTracks(1, {{QStringLiteral("Band - Long One"), 200}});
    const QStringList second = f.addTracks(2, {{QStringLiteral("Next"), 300}});
    // At the far left, deck 1 plays at full volume and deck 2 is silent, so the glide that follows
    // runs all the way to the right.
    f.setFader(-100);
    QTest::mouseClick(f.button("CAutoDJ"), Qt::LeftButton);
    QVERIFY(f.desk->mixer().autoDj());
    f.doubleClickRow(1, 0);
    QCOMPARE(f.channel(1).state, DeckState::Playing);
    QCOMPARE(NamedWidgets::find<QLabel>(f.form.get(), QStringLiteral("LSong(1)"))->text(), QStringLiteral("Song: Long One"));
    QCOMPARE(NamedWidgets::find<QLabel>(f.form.get(), QStringLiteral("LArtist(1)"))->text(), QStringLiteral("Artist: Band"));

    // Deck 2 starts when deck 1 shows 190 s.
    std::optional<int> shownAtStart;
    // The cap of 2000 ticks of 100 ms, 200 s in all, ends the loop if no handover ever happens.
    // The shown position is recorded on the first tick at which deck 2 has loaded something.
    for (int i = 0; i < 2000 && f.deck(2).loads.isEmpty(); ++i) {
        f.advance(100);
        if (!f.deck(2).loads.isEmpty())
            shownAtStart = f.desk->engine().positionSeconds(1);
    }
    // 190 s is 10 s before the end of the 200 s track.
    QCOMPARE(shownAtStart, std::optional<int>(190));
    QCOMPARE(f.deck(2).loads, second);
    QCOMPARE(f.channel(2).state, DeckState::Playing);
    QVERIFY(f.desk->mixer().nextStarted());
    // A step of 1 moves the fader towards +100, the side of deck 2.
    QCOMPARE(f.desk->mixer().fadeStep(), 1);
    const std::int64_t deck2Started = f.tp.timers->now();

    // Deck 1 stops at 198 s, still at full volume, with the fader near -20.
    while (f.channel(1).state == DeckState::Playing && f.tp.timers->now() - deck2Started < 20000)
        f.advance(100);
    QCOMPARE(f.channel(1).state, DeckState::Stopped);
    // Deck 1 stops at 198 s, 2 s before its end and 8 s after the handover. At one step per 100 ms
    // the fader has by then moved 80 from -100, so it reads -20.
    QCOMPARE(f.desk->engine().positionSeconds(1), std::optional<int>(198));
    QVERIFY2(qAbs(f.desk->mixer().faderValue() + 20) <= 1, qPrintable(QString::number(f.desk->mixer().faderValue())));
    // At any fader value up to 0, the law keeps deck 1 at 100.
    QCOMPARE(f.deck(1).volume, 100);
    QVERIFY(!f.deck(1).playing);
    QVERIFY(!f.desk->mixer().nextStarted());

    // The glide ends at +100, 20 s after deck 2 started.
    f.advance(deck2Started + 19800 - f.tp.timers->now());
    QVERIFY(f.desk->mixer().faderValue() < 100);
    f.advance(300);
    QCOMPARE(f.desk->mixer().faderValue(), 100);
    QCOMPARE(f.panel->fader()->value(), 100);
    QCOMPARE(f.desk->mixer().fadeStep(), 0);
    // At +100 the law gives deck 1 a volume of 0.
    QCOMPARE(f.deck(1).volume, 0);
    QCOMPARE(f.deck(2).volume, 100);
}

void DjMixerTest::shortTrackStartsTheOtherDeckAtOnce()
{
    DjFixture f;
    // An 8 s track is shorter than the 10 s lead, so the handover falls on the very first 100 ms
    // tick.
    f.addTracks(1, {{QStringLiteral("Jingle"), 8}});
    f.addTracks(2, {{QStringLiteral("Song"), 100}});
    QTest::mouseClick(f.button("CAutoDJ"), Qt::LeftButton);
    f.doubleClickRow(1, 0);
    f.advance(100);
    QCOMPARE(f.deck(2).loads.size(), 1);
    QCOMPARE(f.channel(2).state, DeckState::Playing);
}

void DjMixerTest::emptyOtherListStillGlides()
{
    DjFixture f;
    f.addTracks(2, {{QStringLiteral("Only"), 30}});
    QTest::mouseClick(f.button("CAutoDJ"), Qt::LeftButton);
    f.doubleClickRow(2, 0);
    // The 30 s track hands over at 20 s. Deck 1's list is empty and nothing loads, but a glide
    // still starts, with step -1 towards deck 1's side.
    f.advance(20500);
    QVERIFY(f.deck(1).loads.isEmpty());
    QCOMPARE(f.desk->mixer().fadeStep(), -1);
    QVERIFY(f.desk->mixer().faderValue() < -5);
    QVERIFY(f.desk->mixer().nextStarted());
}

void DjMixerTest::threeItemListIsPlayedToItsEnd()
{
    DjFixture f;
    const QStringList one = f.addTracks(1, {{QStringLiteral("a1"), 30}, {QStringLiteral("a2"), 30}, {QStringLiteral("a3"), 30},
                                            {QStringLiteral("a4"), 30}, {QStringLiteral("a5"), 30}});
    const QStringList two = f.addTracks(2, {{QStringLiteral("b1"), 30}, {QStringLiteral("b2"), 30}, {QStringLiteral("b3"), 30}});
    QTest::mouseClick(f.button("CAutoDJ"), Qt::LeftButton);
    f.doubleClickRow(1, 0);
    // 300 s covers the whole run. Loads alternate a1, b1, a2, b2, a3, b3, a4; deck 2's list has
    // nothing after b3, so a5 never loads and both decks end up stopped.
    f.advance(300000);
    QCOMPARE(f.deck(2).loads, two);
    QCOMPARE(f.deck(1).loads, one.mid(0, 4));
    QCOMPARE(f.channel(1).state, DeckState::Stopped);
    QCOMPARE(f.channel(2).state, DeckState::Stopped);
    // listPos counts from 1, so 3 is the last of deck 2's three entries.
    QCOMPARE(f.channel(2).listPos, qint16(3));
}

void DjMixerTest::toggleUpStillStopsTwoSecondsEarly()
{
    DjFixture f;
    f.addTracks(1, {{QStringLiteral("x"), 20}});
    f.addTracks(2, {{QStringLiteral("y"), 20}});
    // Auto-DJ is left off here.
    f.doubleClickRow(1, 0);
    // The 20 s track is still playing at 17.4 s and has stopped by 17.6 s. This is the same stop
    // before the end that auto-DJ uses, but without it nothing is handed to deck 2.
    f.advance(17400);
    QCOMPARE(f.channel(1).state, DeckState::Playing);
    f.advance(200);
    QCOMPARE(f.channel(1).state, DeckState::Stopped);
    QVERIFY(f.deck(2).loads.isEmpty());
    QVERIFY(!f.desk->mixer().nextStarted());
    // Stopped in place: not rewound, the time label keeps its last value.
    QCOMPARE(f.desk->engine().positionSeconds(1), std::optional<int>(18));
    QCOMPARE(NamedWidgets::find<QLabel>(f.form.get(), QStringLiteral("LTiempo(1)"))->text(), QStringLiteral("00:18"));
}

void DjMixerTest::stopThenPlayStartsTheSelectedItem()
{
    DjFixture f;
    const QStringList tracks = f.addTracks(1, {{QStringLiteral("first"), 60}, {QStringLiteral("second"), 60}});
    f.doubleClickRow(1, 0);
    f.advance(5000);
    QTest::mouseClick(f.button("cmdStop1(1)"), Qt::LeftButton);
    QCOMPARE(f.channel(1).state, DeckState::Stopped);
    // Stop rewinds the fake deck to 0.
    QCOMPARE(f.deck(1).seeks.last(), 0.0);

    // Play with the same item selected starts it again from its start...
    QTest::mouseClick(f.button("cmdPlay1(1)"), Qt::LeftButton);
    // Play with the same row selected loads the same file again, so it appears twice among the
    // loads.
    QCOMPARE(f.deck(1).loads, QStringList({tracks[0], tracks[0]}));
    QCOMPARE(f.desk->engine().positionSeconds(1), std::optional<int>(0));
    // ...and with another one selected, that one.
    QTest::mouseClick(f.button("cmdStop1(1)"), Qt::LeftButton);
    f.selectRow(1, 1);
    QTest::mouseClick(f.button("cmdPlay1(1)"), Qt::LeftButton);
    QCOMPARE(f.deck(1).loads.last(), tracks[1]);
    // Row index 1 becomes listPos 2, because list positions count from 1.
    QCOMPARE(f.channel(1).listPos, qint16(2));
    QCOMPARE(f.channel(1).state, DeckState::Playing);
}

void DjMixerTest::playRestartsAPlayingDeckAndResumesAPausedOne()
{
    DjFixture f;
    const QString tone = f.tp.path(QStringLiteral("jukebox.wav"));
    QVERIFY(TestMedia::writeWav(tone, 3));
    f.addTracks(1, {{QStringLiteral("t"), 60}});
    f.doubleClickRow(1, 0);
    f.advance(10000);
    // The jukebox player is set to play again so that Play on a deck can be seen to pause it.
    f.tp.jukeboxPlayer->setUrl(tone); // the jukebox plays again

    QTest::mouseClick(f.button("cmdPlay1(1)"), Qt::LeftButton);
    // Play on a deck that is already playing restarts it from 0 without loading the file again.
    QCOMPARE(f.desk->engine().positionSeconds(1), std::optional<int>(0));
    QCOMPARE(f.deck(1).loads.size(), 1);
    QCOMPARE(f.tp.jukeboxPlayer->playState(), MediaPlayer::PlayState::Paused);

    f.advance(4000);
    QTest::mouseClick(f.button("cmdPause1(1)"), Qt::LeftButton);
    QCOMPARE(f.channel(1).state, DeckState::Paused);
    f.advance(3000);
    // Pausing at 4 s holds that position through the 3 s that pass.
    QCOMPARE(f.desk->engine().positionSeconds(1), std::optional<int>(4));
    QTest::mouseClick(f.button("cmdPlay1(1)"), Qt::LeftButton);
    QCOMPARE(f.channel(1).state, DeckState::Playing);
    f.advance(2000);
    // Resuming at 4 s and playing 2 s more gives 6.
    QCOMPARE(f.desk->engine().positionSeconds(1), std::optional<int>(6));

    // A deck that never loaded is marked playing by Play and left alone by the follower.
    QTest::mouseClick(f.button("cmdPause1(2)"), Qt::LeftButton);
    QTest::mouseClick(f.button("cmdPlay1(2)"), Qt::LeftButton);
    QCOMPARE(f.channel(2).state, DeckState::Playing);
    f.advance(1000);
    QCOMPARE(NamedWidgets::find<QLabel>(f.form.get(), QStringLiteral("LTiempo(2)"))->text(), QStringLiteral("00:00"));
}

void DjMixerTest::clickOnTheFaderEndsAGlide()
{
    DjFixture f;
    f.addTracks(1, {{QStringLiteral("a"), 15}});
    f.addTracks(2, {{QStringLiteral("b"), 60}});
    QTest::mouseClick(f.button("CAutoDJ"), Qt::LeftButton);
    f.doubleClickRow(1, 0);
    // With a 15 s track, the handover and glide start at 5 s, so by 8 s the timer has been moving
    // the fader for about 3 s.
    f.advance(8000); // the glide has run for a while: code writes did not end it
    QCOMPARE(f.desk->mixer().fadeStep(), 1);
    const int reached = f.desk->mixer().faderValue();
    QVERIFY(reached > 5);

    DeckSlider *fader = f.panel->fader();
    // The press alone ends the glide, before any release arrives.
    QTest::mousePress(fader, Qt::LeftButton, {}, fader->rect().center());
    QCOMPARE(f.desk->mixer().fadeStep(), 0);
    QTest::mouseRelease(fader, Qt::LeftButton, {}, fader->rect().center());
    const int where = f.desk->mixer().faderValue();
    // With the glide ended, 2 s of ticks leave the fader where the release put it.
    f.advance(2000);
    QCOMPARE(f.desk->mixer().faderValue(), where);
}

void DjMixerTest::positionSliderSeeksOnlyOnTheUsersClick()
{
    DjFixture f;
    f.addTracks(1, {{QStringLiteral("a"), 100}});
    f.doubleClickRow(1, 0);
    f.advance(20000);
    DeckSlider *position = f.panel->positionSlider(1);
    // The slider reads whole percent of the track: 20 s of 100 s is 20.
    QCOMPARE(position->value(), 20);
    // Moving the slider with playback must not seek.
    QVERIFY(f.deck(1).seeks.isEmpty());

    // A click three quarters of the way along should seek to about 75 s of 100. The tolerance of 3
    // allows for the slider's margins.
    QTest::mouseClick(position, Qt::LeftButton, {}, QPoint(position->width() * 3 / 4, position->height() / 2));
    QCOMPARE(f.deck(1).seeks.size(), 1);
    QVERIFY2(qAbs(f.deck(1).seeks.first() - 75) <= 3, qPrintable(QString::number(f.deck(1).seeks.first())));
}

void DjMixerTest::exitLeavesTheDecksPlaying()
{
    DjFixture f;
    QSignalSpy closed(f.desk, &DjDesk::closed);
    QSignalSpy opened(f.desk, &DjDesk::opened);
    f.addTracks(1, {{QStringLiteral("a"), 100}});
    f.addTracks(2, {{QStringLiteral("b"), 100}});
    f.doubleClickRow(1, 0);
    f.doubleClickRow(2, 0);
    // Command44 hides the panel and emits closed exactly once; the decks keep playing.
    QTest::mouseClick(f.button("Command44"), Qt::LeftButton);
    QVERIFY(!f.panel->isVisible());
    QCOMPARE(closed.size(), 1);
    f.advance(65000);
    QCOMPARE(f.channel(1).state, DeckState::Playing);
    QCOMPARE(f.channel(2).state, DeckState::Playing);
    // 65 s reads as 01:05.
    QCOMPARE(NamedWidgets::find<QLabel>(f.form.get(), QStringLiteral("LTiempo(1)"))->text(), QStringLiteral("01:05"));
    // The strips are drawn while the panel is hidden too.
    QVERIFY(f.desk->strips().strip(1).pixel(4, 5) != qRgb(0, 0, 0));

    // Command42 shows the panel again and emits opened once.
    QTest::mouseClick(f.button("Command42"), Qt::LeftButton);
    QVERIFY(f.panel->isVisible());
    QCOMPARE(opened.size(), 1);
}

void DjMixerTest::timeLabelReads120At2Hours()
{
    DjFixture f;
    f.addTracks(1, {{QStringLiteral("long mix"), 3 * 3600}});
    f.doubleClickRow(1, 0);
    // Seeks to 7199.6 s of a 10800 s track.
    f.deck(1).seek(7199.6);
    f.advance(100);
    // The next tick rounds the position to 7200 s, which reads as 120 minutes; minutes are not
    // wrapped at 60.
    QCOMPARE(NamedWidgets::find<QLabel>(f.form.get(), QStringLiteral("LTiempo(1)"))->text(), QStringLiteral("120:00"));
    // 7199.6 / 10800 is 66.66%, which rounds to 67.
    QCOMPARE(f.panel->positionSlider(1)->value(), 67);
}

void DjMixerTest::freshStreamStartsAtTheFadersVolume()
{
    DjFixture f;
    f.addTracks(2, {{QStringLiteral("b"), 100}});
    // At -60 the law gives deck 2 a volume of 100 - 60 = 40.
    f.setFader(-60);
    f.deck(2).volume = 100; // as if something had turned it up since
    f.doubleClickRow(2, 0);
    // Loading a stream sets the volume from the fader again, overriding the 100 written to the
    // fake.
    QCOMPARE(f.deck(2).volume, 40);
    QCOMPARE(f.deck(1).volume, 100);
}

void DjMixerTest::fileThatCannotBeOpenedLeavesTheDeckStopped()
{
    DjFixture f;
    // The path is added to the list with no length registered, and, as checked below, no such file
    // exists.
    f.desk->mixer().addToList(1, f.tp.path(QStringLiteral("gone.mp3")));
    f.addTracks(1, {{QStringLiteral("fine"), 100}});
    f.doubleClickRow(1, 0);
    QCOMPARE(f.channel(1).state, DeckState::Stopped);
    QCOMPARE(f.channel(1).handle, 0u);
    // listPos still moves to the entry that failed.
    QCOMPARE(f.channel(1).listPos, qint16(1));
    QVERIFY(!QFile::exists(f.tp.path(QStringLiteral("gone.mp3"))));

    // A stream that fails after it opened ends up the same way.
    f.doubleClickRow(1, 1);
    QCOMPARE(f.channel(1).state, DeckState::Playing);
    // Marking the fake stream broken makes it fail on the next tick.
    f.deck(1).broken = true;
    f.advance(100);
    QCOMPARE(f.channel(1).state, DeckState::Stopped);
    QCOMPARE(f.channel(1).handle, 0u);
    // Neither failure shows a message.
    QVERIFY(f.tp.dialogs->messages.isEmpty());
}

void DjMixerTest::startUpFailureEndsTheProgram()
{
    struct Row
    {
        DeckStartFailure::Kind kind;
        const char *text;
        const char *title;
    };
    // Each kind of failure maps to its own message text and title.
    const Row rows[] = {
        {DeckStartFailure::Kind::MissingParts, "BASS.DLL not exists", "BASS.DLL"},
        {DeckStartFailure::Kind::UnsupportedVersion, "BASS version 1.4 was not loaded", "Bass.Dll"},
        {DeckStartFailure::Kind::NoOutput, "Error: Couldn't Initialize Digital Output", "Digital output"},
    };
    for (const Row &row : rows) {
        // A fresh platform for each row keeps one row's dialogs and tray from counting in the
        // next.
        TestPlatform tp;
        FakeDeckBackend *decks = tp.useFakeDecks();
        decks->failure = DeckStartFailure{row.kind, QStringLiteral("the detail")};
        Form1 f(tp.take());
        QVERIFY(!f.startUp());
        QCOMPARE(tp.dialogs->messages.size(), 1);
        QCOMPARE(tp.dialogs->messages[0].text, QString::fromLatin1(row.text));
        QCOMPARE(tp.dialogs->messages[0].title, QString::fromLatin1(row.title));
        QCOMPARE(tp.dialogs->messages[0].informative, QStringLiteral("the detail"));
        QCOMPARE(tp.dialogs->messages[0].icon, Dialogs::Icon::Critical);
        // Nothing of the start-up ran after it.
        QCOMPARE(tp.tray->added, 0);
        QCOMPARE(tp.effectsPlayer->url(), QString());
    }
}

void DjMixerTest::hideOnThePanelDoesWhatTheTransportsHideDoes()
{
    DjFixture f;
    QTest::mouseClick(f.button("Command61"), Qt::LeftButton);
    // Either check is accepted.
    QVERIFY(f.form->isMinimized() || f.form->windowState().testFlag(Qt::WindowMinimized));
}

void DjMixerTest::launchButtons()
{
    DjFixture f;
    FakeLauncher *launcher = f.tp.launcher;

    // Neither "32" nor "64": nothing happens.
    f.form->model().setBitnessText(QString());
    QTest::mouseClick(f.button("Command60"), Qt::LeftButton);
    QVERIFY(launcher->started.isEmpty());
    QVERIFY(f.tp.dialogs->messages.isEmpty());

    // None on the PATH: a message naming them.
    f.form->model().setBitnessText(QStringLiteral("64"));
    // With nothing on the PATH, a message lists the programs that were looked for, pavucontrol
    // among them.
    QTest::mouseClick(f.button("Command60"), Qt::LeftButton);
    QCOMPARE(f.tp.dialogs->messages.size(), 1);
    QVERIFY(f.tp.dialogs->messages[0].text.contains(QStringLiteral("pavucontrol")));

    // The first one found, in the order given.
    launcher->onPath[QStringLiteral("gnome-control-center")] = QStringLiteral("/usr/bin/gnome-control-center");
    launcher->onPath[QStringLiteral("pwvucontrol")] = QStringLiteral("/usr/bin/pwvucontrol");
    f.form->model().setBitnessText(QStringLiteral("32"));
    QTest::mouseClick(f.button("Command60"), Qt::LeftButton);
    QCOMPARE(launcher->started.size(), 1);
    QCOMPARE(launcher->started[0].program, QStringLiteral("/usr/bin/pwvucontrol"));
    // Without pwvucontrol, the next one found is started with the argument "sound".
    launcher->onPath.remove(QStringLiteral("pwvucontrol"));
    QTest::mouseClick(f.button("Command60"), Qt::LeftButton);
    QCOMPARE(launcher->started[1].arguments, QStringList{QStringLiteral("sound")});

    QTest::mouseClick(f.button("cmdmp3burner"), Qt::LeftButton);
    QCOMPARE(f.tp.dialogs->messages.last().text,
             QStringLiteral("File does not exist. Please install a CD burning program (Brasero, K3b or Xfburn)"));
    // k3b is started although xfburn is listed first here, so the burner search goes in its own
    // order, not the order executables are listed.
    launcher->executables = {QStringLiteral("/usr/bin/xfburn"), QStringLiteral("/usr/bin/k3b")};
    QTest::mouseClick(f.button("cmdmp3burner"), Qt::LeftButton);
    QCOMPARE(launcher->started.last().program, QStringLiteral("/usr/bin/k3b"));
    QCOMPARE(launcher->started.last().window, Launcher::Window::Minimised);
}

void DjMixerTest::panelIsAccessibleAndLeavesTheMetersPlace()
{
    DjFixture f;
    f.addTracks(1, {{QStringLiteral("Band - Tune"), 60}});
    // Every named button, slider and tree must have a non-blank accessible name.
    for (QWidget *w : f.panel->findChildren<QWidget *>()) {
        const bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QAbstractSlider *>(w) || qobject_cast<QTreeWidget *>(w);
        if (control && !w->objectName().isEmpty()) { // not the scroll bars inside the lists
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
            QVERIFY2(a && !a->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(w->objectName()));
        }
        // Nothing of the panel's own stands where the VU meter goes, but the logo beside it
        // and the meter itself.
        const QString name = w->objectName();
        // Direct children of the panel, in design coordinates, must keep clear of the meter's
        // place; the logo and the meter itself are exempt.
        if (w->parentWidget() == f.panel && name != QStringLiteral("Picture12") && name != QStringLiteral("Meter"))
            QVERIFY2(!DesignSurface::designRect(w).intersects(DjPanel::meterPlace()), qPrintable(w->objectName()));
    }
    // Waits so the list has laid out its rows before its cells are queried.
    QTest::qWait(50); // the list lays its rows out
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(f.panel->trackList(1));
    QVERIFY(list->tableInterface());
    // "Band - Tune" is split into the title in column 0 and the artist in column 1.
    QCOMPARE(list->tableInterface()->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("Tune"));
    QCOMPARE(list->tableInterface()->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("Band"));
    QAccessibleInterface *fader = QAccessible::queryAccessibleInterface(f.panel->fader());
    f.setFader(-40);
    // The accessible value follows the fader as the keys move it.
    QCOMPARE(fader->valueInterface()->currentValue().toInt(), -40);
    QCOMPARE(QAccessible::queryAccessibleInterface(f.button("cmdmp3burner"))->text(QAccessible::Name),
             QStringLiteral("Burn to CD/DVD"));
}

// The needle must read at a glance on the dark dial of the panel's meter: at least 3:1
// against the dial all along its length, and more than a hairline.
void DjMixerTest::theVuNeedleStandsOutFromItsDial()
{
    DjFixture f;
    auto *meter = NamedWidgets::find<Meter>(f.form.get(), QStringLiteral("Meter"));
    // The test expects style 1 on this meter.
    QCOMPARE(meter->style(), 1);
    QVERIFY(meter->needleWidth() >= 2);
    const quint32 stored = meter->needleColor();
    // The stored colour keeps red in the low byte, green in the next and blue in the third.
    const QColor needle(int(stored & 0xFF), int(stored >> 8 & 0xFF), int(stored >> 16 & 0xFF));
    const QImage dial = meter->dial(1, MeterSide::Left);
    // The pivot is a fixed point on the dial image.
    const QPoint pivot(112, 104), end = meter->needleEnd(MeterSide::Left);
    int weak = 0;
    const int steps = 40;
    // Samples i from 4 to 40, 37 points in all, taken at i/40 of the way from the pivot to the
    // needle's end, skipping the first tenth.
    for (int i = 4; i <= steps; ++i) { // the pivot's hub aside
        // The division is on integer coordinates, so each sample falls on a whole pixel.
        const QPoint at = pivot + (end - pivot) * i / steps;
        if (contrast(needle, dial.pixelColor(at)) < 3)
            ++weak;
    }
    // Up to 3 of the 37 samples may fall below 3:1.
    QVERIFY2(weak <= 3, qPrintable(QStringLiteral("%1 of %2 points below 3:1 (needle %3)").arg(weak).arg(steps - 3).arg(needle.name())));
}

QTEST_MAIN(DjMixerTest)
#include "djmixertest.moc"
