/*
 * Drives the whole main window through its named buttons, with a TestPlatform supplying the files,
 * timers, clock, mixer, tray and dialogs. Each test writes a playlist into Registry.dat, often
 * with generated WAV tones, builds Form1 from the platform and calls startUp(). It then presses
 * buttons (Command31 continuous, Command30 shuffle, Command22 stop, Command23 play, Command24
 * pause, Command21 next, Command12 back, Command17 and Command35 volume up and down). Timer-driven
 * steps are fired by hand with tp.timers->advance, while real playback is awaited with waitFor.
 * FakeJukebox puts a FakePlayer in place of the real player, for the slider tests that need exact
 * positions and balance control.
 */
#include "app/form1.h"
#include "model/form1model.h"
#include "jukebox/transport.h"
#include "controls/slider/slider.h"
#include "fakeplayer.h"
#include "jukebox/playlistbox.h"
#include "support/namedwidgets.h"
#include "platform/timertable.h"
#include "testmedia.h"
#include "testplatform.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Writes each entry in double quotes on its own CRLF-terminated line. A failed open makes QVERIFY
// leave only this helper, so the caller carries on without the file.
void writeRegistry(const TestPlatform &tp, const QStringList &entries)
{
    QFile f(tp.path(QStringLiteral("Registry.dat")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    for (const QString &e : entries)
        f.write("\"" + e.toUtf8() + "\"\r\n");
}

// Tones of `seconds` each, with different pitches, written into the test's folder.
QStringList makeTracks(const TestPlatform &tp, int count, double seconds, int channels = 2)
{
    // Track i sounds at 330 + 110·i Hz, so track 0 is 330 Hz and track 1 is 440 Hz. Any write
    // failure returns an empty list, which the callers' size checks catch.
    QStringList tracks;
    for (int i = 0; i < count; ++i) {
        tracks << tp.path(QStringLiteral("track%1.wav").arg(i));
        if (!TestMedia::writeWav(tracks.last(), seconds, 330 + 110 * i, channels))
            return {};
    }
    return tracks;
}

QPushButton *button(Form1 &f, const char *name) { return NamedWidgets::find<QPushButton>(&f, QString::fromLatin1(name)); }
void press(Form1 &f, const char *name) { QTest::mouseClick(button(f, name), Qt::LeftButton); }
QLabel *label(Form1 &f, const char *name) { return NamedWidgets::find<QLabel>(&f, QString::fromLatin1(name)); }
// Visibility is judged relative to the form, so the check works whether or not the window itself
// is on screen.
bool shown(Form1 &f, const char *name) { return NamedWidgets::find(&f, QString::fromLatin1(name))->isVisibleTo(&f); }
PlaylistBox *playlist(Form1 &f) { return NamedWidgets::find<PlaylistBox>(&f, QStringLiteral("Playlist")); }
Slider *slider(Form1 &f, const char *name) { return NamedWidgets::find<Slider>(&f, QString::fromLatin1(name)); }

bool isStopped(const MediaPlayer *p) { return p->playState() == MediaPlayer::PlayState::Stopped; }

// The first position the player reports once it has really started playing again, rather
// than the place it was told to go to.
double firstPlayedPosition(const MediaPlayer *p, double target)
{
    // Starts from the target and polls until the reported position differs from it; the first
    // different value is taken as real playback.
    double at = target;
    waitFor([&] { at = p->currentPosition(); return at != target; });
    return at;
}

} // namespace

class TransportTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void continuousPlaysOnAndStopsAfterTheLast();
    void continuousWaitsWhileThereIsNoOutput_data();
    void continuousWaitsWhileThereIsNoOutput();
    void shuffleWithOneEntryPlaysItAgain();
    void nextOnTheLastAndBackOnTheFirst();
    void pauseThenPlayResumesAtTheRoundedSecond();
    void stopThenPlayStartsFromTheBeginning();
    void playAndPauseWithNothingToPlay();
    void modeButtons_data();
    void modeButtons();
    void volumeSteps_data();
    void volumeSteps();
    void slidersSeekAndBalance();
    void failingBalanceShowsErr();
};

// Each step waits for the player to stop after a failure, then advances one second.
void TransportTest::continuousWaitsWhileThereIsNoOutput_data()
{
    QTest::addColumn<bool>("outputGone");
    QTest::addColumn<QList<int>>("rows"); // the entry selected after each step
    // Every file fails at once, as when the sound server is down.
    QTest::newRow("output there: skips on") << false << QList<int>{1, 2, 3, 4, 5, 5};
    QTest::newRow("output gone: waits after three") << true << QList<int>{1, 2, 2, 2, 2, 2};
}

void TransportTest::continuousWaitsWhileThereIsNoOutput()
{
    QFETCH(bool, outputGone);
    QFETCH(QList<int>, rows);
    TestPlatform tp;
    QStringList entries;
    for (int i = 0; i < 6; ++i)
        entries << tp.path(QStringLiteral("gone%1.mp3").arg(i));
    writeRegistry(tp, entries);
    Form1 f(tp.take());
    QVERIFY(f.startUp());
    press(f, "Command31"); // from both modes on: first off, then continuous alone
    press(f, "Command31");
    // The mixer's availability stands for the sound output that the continuous step checks.
    tp.mixer->available = !outputGone;
    for (int step = 0; step < rows.size(); ++step) {
        // A step may fire only after the current file has both stopped and failed; otherwise it
        // would not count as a failure in a row.
        QVERIFY(waitFor([&] { return isStopped(tp.jukeboxPlayer) && tp.jukeboxPlayer->failed(); }));
        // Advances the clock and the timers together, so code that reads the clock sees the same
        // second the timers fired in.
        tp.clock->time = tp.clock->time.addSecs(1);
        tp.timers->advance(1000);
        QCOMPARE(playlist(f)->selectedIndex(), rows[step]);
    }
    if (!outputGone)
        return;
    // The output comes back: the entry that failed is played again, then the step goes on.
    QCOMPARE(tp.jukeboxPlayer->url(), entries[2]);
    QVERIFY(f.transport().waitingForOutput());
    tp.mixer->available = true;
    // opened counts mixer opens. A rise shows the waiting step checked the output again before
    // replaying the entry.
    const int loadsBefore = tp.mixer->opened;
    tp.timers->advance(1000);
    QVERIFY(tp.mixer->opened > loadsBefore);
    QVERIFY(!f.transport().waitingForOutput());
    QCOMPARE(playlist(f)->selectedIndex(), 2);
    QCOMPARE(tp.jukeboxPlayer->url(), entries[2]);
    QVERIFY(waitFor([&] { return isStopped(tp.jukeboxPlayer) && tp.jukeboxPlayer->failed(); }));
    tp.timers->advance(1000);
    QCOMPARE(playlist(f)->selectedIndex(), 3);
}

void TransportTest::continuousPlaysOnAndStopsAfterTheLast()
{
    TestPlatform tp;
    // Short tracks of 0.3 s end quickly, so the test waits on real ends.
    const QStringList tracks = makeTracks(tp, 3, 0.3);
    QCOMPARE(tracks.size(), 3);
    writeRegistry(tp, tracks);
    Form1 f(tp.take());
    QVERIFY(f.startUp());
    QCOMPARE(tp.jukeboxPlayer->url(), tracks[0]);
    press(f, "Command31");
    press(f, "Command31"); // from both modes on: first off, then continuous alone
    QVERIFY(f.timers().isEnabled(QStringLiteral("Timer13")));
    QVERIFY(!f.timers().isEnabled(QStringLiteral("Timer12")));

    for (int i = 1; i < 3; ++i) {
        QVERIFY(waitFor([&] { return isStopped(tp.jukeboxPlayer); }));
        tp.timers->advance(1000);
        QCOMPARE(playlist(f)->selectedIndex(), i);
        QCOMPARE(tp.jukeboxPlayer->url(), tracks[i]);
        QCOMPARE(f.model().jukeboxFile(), tracks[i]);
        QCOMPARE(tp.jukeboxPlayer->playState(), MediaPlayer::PlayState::Playing);
    }
    QVERIFY(waitFor([&] { return isStopped(tp.jukeboxPlayer); }));
    // Several ticks after the last track's end show the selection does not wrap and the player
    // stays Stopped.
    tp.timers->advance(3000);
    QCOMPARE(playlist(f)->selectedIndex(), 2);
    QCOMPARE(tp.jukeboxPlayer->url(), tracks[2]);
    QCOMPARE(tp.jukeboxPlayer->playState(), MediaPlayer::PlayState::Stopped);
}

void TransportTest::shuffleWithOneEntryPlaysItAgain()
{
    TestPlatform tp;
    const QStringList tracks = makeTracks(tp, 1, 0.3);
    writeRegistry(tp, tracks);
    Form1 f(tp.take());
    QVERIFY(f.startUp());
    // From the start-up state with both modes on, two presses leave shuffle alone on.
    press(f, "Command30");
    press(f, "Command30");
    QVERIFY(f.timers().isEnabled(QStringLiteral("Timer12")));
    QVERIFY(!f.timers().isEnabled(QStringLiteral("Timer13")));

    // With one entry, every draw must land on row 0, so the same track is replayed each round.
    for (int round = 0; round < 2; ++round) {
        QVERIFY(waitFor([&] { return isStopped(tp.jukeboxPlayer); }));
        tp.timers->advance(1000);
        QCOMPARE(tp.jukeboxPlayer->playState(), MediaPlayer::PlayState::Playing);
        QCOMPARE(tp.jukeboxPlayer->url(), tracks[0]);
        QCOMPARE(playlist(f)->selectedIndex(), 0);
        QCOMPARE(f.model().jukeboxFile(), tracks[0]);
    }
}

void TransportTest::nextOnTheLastAndBackOnTheFirst()
{
    TestPlatform tp;
    // Five-second tracks keep playing long enough for positions past 0.3 s to be observed.
    const QStringList tracks = makeTracks(tp, 2, 5.0);
    writeRegistry(tp, tracks);
    Form1 f(tp.take());
    QVERIFY(f.startUp());

    press(f, "Command21");
    QCOMPARE(playlist(f)->selectedIndex(), 1);
    QVERIFY(waitFor([&] { return tp.jukeboxPlayer->currentPosition() > 0.3; }));
    press(f, "Command21"); // past the last: nothing changes, the file plays on
    QCOMPARE(playlist(f)->selectedIndex(), 1);
    QCOMPARE(tp.jukeboxPlayer->url(), tracks[1]);
    QCOMPARE(tp.jukeboxPlayer->playState(), MediaPlayer::PlayState::Playing);
    QVERIFY(tp.jukeboxPlayer->currentPosition() > 0.3);

    press(f, "Command12");
    QCOMPARE(playlist(f)->selectedIndex(), 0);
    QCOMPARE(tp.jukeboxPlayer->url(), tracks[0]);
    press(f, "Command12"); // before the first: nothing selected, silence
    QCOMPARE(playlist(f)->selectedIndex(), -1);
    QCOMPARE(tp.jukeboxPlayer->url(), QString());
    QCOMPARE(f.model().jukeboxFile(), QString());
    QCOMPARE(tp.jukeboxPlayer->playState(), MediaPlayer::PlayState::Undefined);
    // Silence is not "stopped": neither mode step starts anything.
    tp.timers->advance(2000);
    QCOMPARE(tp.jukeboxPlayer->url(), QString());
    // Back with nothing selected stays at -1.
    press(f, "Command12");
    QCOMPARE(playlist(f)->selectedIndex(), -1);

    // Next from no selection starts again at row 0.
    press(f, "Command21");
    QCOMPARE(playlist(f)->selectedIndex(), 0);
    QCOMPARE(tp.jukeboxPlayer->url(), tracks[0]);
    QCOMPARE(tp.jukeboxPlayer->playState(), MediaPlayer::PlayState::Playing);
}

void TransportTest::pauseThenPlayResumesAtTheRoundedSecond()
{
    TestPlatform tp;
    // A 90-second mono tone gives a known total of 01:30.
    const QStringList tracks = makeTracks(tp, 1, 90.0, 1);
    writeRegistry(tp, tracks);
    Form1 f(tp.take());
    QVERIFY(f.startUp());
    QVERIFY(waitFor([&] { return tp.jukeboxPlayer->currentPosition() > 0.1; }));

    // Paused at 83.6 s: the follower shows 84.
    tp.jukeboxPlayer->setCurrentPosition(83.6);
    // Waits until playback really runs near 83.6 s before pausing, so the pause lands there.
    QVERIFY(qAbs(firstPlayedPosition(tp.jukeboxPlayer, 83.6) - 83.6) < 0.5);
    press(f, "Command24");
    QCOMPARE(tp.jukeboxPlayer->playState(), MediaPlayer::PlayState::Paused);
    tp.jukeboxPlayer->setCurrentPosition(83.6);
    // Lets the paused player settle at 83.6 s before the follower timer fires.
    QTest::qWait(300);
    // A 25 ms advance runs the follower that copies the position to the slider and the time texts;
    // 83.6 rounds to 84, shown as 01:24.
    tp.timers->advance(25);
    QCOMPARE(slider(f, "TimeSlider")->value(), 84);
    QCOMPARE(slider(f, "TimeSlider")->max(), 90);
    QCOMPARE(f.model().elapsedText(), QStringLiteral("01:24"));
    QCOMPARE(f.model().totalTimeText(), QStringLiteral("/01:30"));

    press(f, "Command23");
    QCOMPARE(tp.jukeboxPlayer->url(), tracks[0]);
    // Play starts from the slider's 84, not from the paused 83.6, so the first played position
    // lies between 84 and 84.6.
    const double resumed = firstPlayedPosition(tp.jukeboxPlayer, 84.0);
    QVERIFY2(resumed >= 84.0 && resumed < 84.6, qPrintable(QString::number(resumed)));
    QCOMPARE(tp.jukeboxPlayer->playState(), MediaPlayer::PlayState::Playing);
}

void TransportTest::stopThenPlayStartsFromTheBeginning()
{
    TestPlatform tp;
    const QStringList tracks = makeTracks(tp, 1, 6.0);
    writeRegistry(tp, tracks);
    Form1 f(tp.take());
    QVERIFY(f.startUp());
    press(f, "Command31");
    press(f, "Command31");
    QVERIFY(shown(f, "cont"));
    QVERIFY(waitFor([&] { return tp.jukeboxPlayer->currentPosition() > 1.0; }));
    tp.timers->advance(25);
    QVERIFY(slider(f, "TimeSlider")->value() >= 1);
    // STOP reconnects once, which shows as one more tray addition and one more mixer open.
    const int traysBefore = tp.tray->added;
    const int mixerChecksBefore = tp.mixer->opened;

    press(f, "Command22");
    QCOMPARE(tp.jukeboxPlayer->playState(), MediaPlayer::PlayState::Paused);
    QVERIFY(!tp.jukeboxPlayer->enabled());
    QCOMPARE(slider(f, "TimeSlider")->value(), 0);
    QCOMPARE(tp.jukeboxPlayer->currentPosition(), 0.0);
    QVERIFY(!shown(f, "cont"));
    QVERIFY(!shown(f, "lbltitle"));
    QVERIFY(!shown(f, "Frame6"));
    QVERIFY(f.timers().isEnabled(QStringLiteral("Timer13"))); // the mode goes on, hidden
    QCOMPARE(tp.tray->added, traysBefore + 1);
    QCOMPARE(tp.mixer->opened, mixerChecksBefore + 1);
    QVERIFY(tp.dialogs->messages.isEmpty());
    // Paused, not stopped: the continuous step leaves it.
    tp.timers->advance(2000);
    QCOMPARE(tp.jukeboxPlayer->playState(), MediaPlayer::PlayState::Paused);

    press(f, "Command23");
    const double started = firstPlayedPosition(tp.jukeboxPlayer, 0.0);
    // Play after STOP starts from 0; the first reported position must fall just past it.
    QVERIFY2(started > 0 && started < 0.6, qPrintable(QString::number(started)));
    QVERIFY(tp.jukeboxPlayer->enabled());
    QVERIFY(shown(f, "lbltitle"));
    QVERIFY(shown(f, "Frame6"));

    // STOP repeats the mixer check, and says so when it fails.
    tp.mixer->available = false;
    press(f, "Command22");
    QCOMPARE(tp.dialogs->texts(), QStringList{"Mixer can not open."});
}

void TransportTest::playAndPauseWithNothingToPlay()
{
    TestPlatform tp;
    Form1 f(tp.take());
    QVERIFY(f.startUp());
    // Sets the follower timers the opposite way from what PLAY sets, so the asserts below show
    // PLAY switched them.
    f.timers().setEnabled(QStringLiteral("Timer21"), true);
    f.timers().setEnabled(QStringLiteral("Timer23"), true);
    f.timers().setEnabled(QStringLiteral("Timer16"), false);
    press(f, "Command23");
    QCOMPARE(tp.dialogs->texts(), QStringList{"No file to play"});
    QCOMPARE(tp.dialogs->messages.last().title, QStringLiteral("Error"));
    QCOMPARE(tp.dialogs->messages.last().buttons, Dialogs::Buttons::Ok);
    // The followers switch over before the file is looked at.
    QVERIFY(f.timers().isEnabled(QStringLiteral("Timer16")));
    QVERIFY(!f.timers().isEnabled(QStringLiteral("Timer21")));
    QVERIFY(!f.timers().isEnabled(QStringLiteral("Timer23")));

    // A file loaded but an empty playlist: PAUSE does nothing.
    const QString tone = tp.path(QStringLiteral("tone.wav"));
    QVERIFY(TestMedia::writeWav(tone, 3.0));
    tp.jukeboxPlayer->setUrl(tone);
    f.model().setJukeboxFile(tone);
    // With the playlist empty, PAUSE leaves even a loaded, playing file running.
    press(f, "Command24");
    QCOMPARE(tp.jukeboxPlayer->playState(), MediaPlayer::PlayState::Playing);
}

// Start-up has both modes on. For example, SCC: S turns both off, the first C turns on continuous
// and shows its indicator, and the second C turns it off again while the cont indicator stays
// shown.
void TransportTest::modeButtons_data()
{
    QTest::addColumn<QString>("presses"); // C: CONT, S: SHUFFLE, X: STOP
    QTest::addColumn<bool>("shuffleOn");
    QTest::addColumn<bool>("continuousOn");
    QTest::addColumn<bool>("shuffShown");
    QTest::addColumn<bool>("contShown");
    QTest::newRow("at start both on") << "" << true << true << false << false;
    QTest::newRow("S: both off") << "S" << false << false << false << false;
    QTest::newRow("SS: shuffle") << "SS" << true << false << true << false;
    QTest::newRow("C: both off") << "C" << false << false << false << false;
    QTest::newRow("CC: continuous") << "CC" << false << true << false << true;
    QTest::newRow("SC: continuous") << "SC" << false << true << false << true;
    QTest::newRow("CS: shuffle") << "CS" << true << false << true << false;
    QTest::newRow("SCC: off, indicator stays") << "SCC" << false << false << false << true;
    QTest::newRow("CSS: off, indicator stays") << "CSS" << false << false << true << false;
    QTest::newRow("SSC: shuffle to continuous") << "SSC" << false << true << false << true;
    QTest::newRow("CCS: continuous to shuffle") << "CCS" << true << false << true << false;
    QTest::newRow("CCX: STOP hides, mode runs") << "CCX" << false << true << false << false;
    QTest::newRow("SSX: STOP hides, mode runs") << "SSX" << true << false << false << false;
}

void TransportTest::modeButtons()
{
    QFETCH(QString, presses);
    QFETCH(bool, shuffleOn);
    QFETCH(bool, continuousOn);
    QFETCH(bool, shuffShown);
    QFETCH(bool, contShown);
    TestPlatform tp;
    Form1 f(tp.take());
    QVERIFY(f.startUp());
    // Any letter other than C or S presses STOP.
    for (const QChar c : presses)
        press(f, c == u'C' ? "Command31" : c == u'S' ? "Command30" : "Command22");
    QCOMPARE(f.timers().isEnabled(QStringLiteral("Timer12")), shuffleOn);
    QCOMPARE(f.timers().isEnabled(QStringLiteral("Timer13")), continuousOn);
    QCOMPARE(shown(f, "shuff"), shuffShown);
    QCOMPARE(shown(f, "cont"), contShown);
}

// Same clamped step of 10 as the unit test, but through the VOL+ and VOL- buttons.
void TransportTest::volumeSteps_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<int>("result");
    QTest::newRow("VOL+ at 95") << 95 << "Command17" << 100;
    QTest::newRow("VOL+ at 100") << 100 << "Command17" << 100;
    QTest::newRow("VOL+ at 50") << 50 << "Command17" << 60;
    QTest::newRow("VOL- at 5") << 5 << "Command35" << 0;
    QTest::newRow("VOL- at 0") << 0 << "Command35" << 0;
    QTest::newRow("VOL- at 100") << 100 << "Command35" << 90;
}

void TransportTest::volumeSteps()
{
    QFETCH(int, start);
    QFETCH(QString, buttonName);
    QFETCH(int, result);
    TestPlatform tp;
    Form1 f(tp.take());
    QVERIFY(f.startUp());
    tp.jukeboxPlayer->setVolume(start);
    press(f, qPrintable(buttonName));
    QCOMPARE(tp.jukeboxPlayer->volume(), result);
    // The volume text follows within a second, its visible copy at the next marquee tick.
    tp.timers->advance(1000);
    QCOMPARE(f.model().volumeText(), QStringLiteral("%1 %").arg(result));
    tp.timers->advance(600);
    // The label is checked only after a further 600 ms, when the marquee tick has copied the
    // volume text.
    QCOMPARE(label(f, "Label20")->text(), QStringLiteral("%1 %").arg(result));
}

namespace {

// A main window whose jukebox player is a FakePlayer.
struct FakeJukebox
{
    // Declared first, so the platform outlives the form, which is destroyed first.
    TestPlatform tp;
    // Non-owning pointer to the FakePlayer, which the form owns once the platform is handed over.
    FakePlayer *media = nullptr;
    std::unique_ptr<Form1> form;

    FakeJukebox()
    {
        // Takes the platform and swaps in the fake player, keeping a raw pointer before ownership
        // moves into the form.
        Platform p = tp.take();
        auto fake = std::make_unique<FakePlayer>();
        media = fake.get();
        p.jukeboxPlayer = std::move(fake);
        form = std::make_unique<Form1>(std::move(p));
        form->startUp();
        // Shown so the sliders have real sizes for the clicks to hit.
        form->show();
    }
};

void clickAt(Slider *s, double fraction)
{
    // The x coordinate is clamped to the last pixel, so a fraction of 1.0 still lands inside the
    // slider; y is its middle.
    QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(qBound(0, int(s->width() * fraction), s->width() - 1), s->height() / 2));
}

} // namespace

void TransportTest::slidersSeekAndBalance()
{
    FakeJukebox j;
    Form1 &f = *j.form;
    j.media->setUrl(QStringLiteral("/m/long.mp3"));
    j.media->length = 200;
    // One follower tick reads the fake's length of 200 into the time slider's maximum.
    j.tp.timers->advance(25);
    Slider *time = slider(f, "TimeSlider");
    QCOMPARE(time->max(), 200);

    // Clicking the ends seeks the player to exactly 200 and 0.
    clickAt(time, 1.0);
    QCOMPARE(time->value(), 200);
    QCOMPARE(j.media->position, 200.0);
    clickAt(time, 0.0);
    QCOMPARE(j.media->position, 0.0);
    clickAt(time, 0.5);
    // A middle click lands within 5 of 100, and the player's position must equal the slider's
    // value.
    QVERIFY2(qAbs(j.media->position - 100) <= 5, qPrintable(QString::number(j.media->position)));
    QCOMPARE(j.media->position, double(time->value()));

    // Balance is the player's own until the slider is first moved.
    QCOMPARE(j.media->balance, -1);
    // The fake reports -1 until a balance is first set.
    Slider *balance = slider(f, "Slider1");
    clickAt(balance, 0.0);
    QCOMPARE(j.media->balance, 0);
    clickAt(balance, 1.0);
    QCOMPARE(j.media->balance, 100);
    QVERIFY(j.tp.dialogs->messages.isEmpty());
}

void TransportTest::failingBalanceShowsErr()
{
    FakeJukebox j;
    // With balance setting made to fail, the first balance click must report "Err" in an OK-only
    // message.
    j.media->balanceWorks = false;
    clickAt(slider(*j.form, "Slider1"), 0.0);
    QCOMPARE(j.tp.dialogs->texts(), QStringList{"Err"});
    QCOMPARE(j.tp.dialogs->messages.last().buttons, Dialogs::Buttons::Ok);
}

QTEST_MAIN(TransportTest)
#include "transporttest.moc"
