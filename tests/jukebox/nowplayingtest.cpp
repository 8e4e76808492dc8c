/*
 * Drives the main window through virtual time to check the now-playing strip: the elapsed and
 * total read-outs, the time slider, the title marquee and the search panel's add button. Strip
 * builds a Form1 from a TestPlatform whose two players are FakePlayers. A test sets url, length
 * and position on those players directly, then advances the platform's virtual timers so the
 * window's named timers run. The model's texts follow within short advances, but the labels on
 * screen are copied over only at the 800 ms marquee tick, so label checks advance at least that
 * far. Named timers are switched with form->timers().setEnabled to choose which follower or
 * marquee runs.
 */
#include "app/form1.h"
#include "model/form1model.h"
#include "controls/slider/slider.h"
#include "fakeplayer.h"
#include "jukebox/nowplaying.h"
#include "support/namedwidgets.h"
#include "platform/timertable.h"
#include "testplatform.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// A main window whose two players of the strip are FakePlayers, started up with an empty
// playlist.
struct Strip
{
    // Declared first, so it is destroyed after form; the tests keep using its timers and tray
    // after take() has handed the Platform on.
    TestPlatform tp;
    // Raw views of the two players, taken before the unique_ptrs move into the Platform; tests
    // write url, length and position through them while form lives.
    FakePlayer *media = nullptr;
    FakePlayer *second = nullptr;
    std::unique_ptr<Form1> form;

    Strip()
    {
        Platform p = tp.take();
        auto m = std::make_unique<FakePlayer>();
        auto s = std::make_unique<FakePlayer>();
        media = m.get();
        second = s.get();
        p.jukeboxPlayer = std::move(m);
        p.effectsPlayer = std::move(s);
        form = std::make_unique<Form1>(std::move(p));
        form->startUp();
    }
    // Looks up by object name; text() uses the result without a check, so the name must match a
    // QLabel in the window.
    QLabel *label(const char *name) const { return NamedWidgets::find<QLabel>(form.get(), QString::fromLatin1(name)); }
    Slider *timeSlider() const { return NamedWidgets::find<Slider>(form.get(), QStringLiteral("TimeSlider")); }
    QString text(const char *name) const { return label(name)->text(); }
};

// Messages that stay open for two seconds while the window's timers go on, as behind a
// modal message box.
class ModalDialogs : public ScriptedDialogs
{
public:
    // Must be set before the first message, since message() advances it whenever fewer than ten
    // are open.
    VirtualTimerRunner *timers = nullptr;
    // open counts messages currently inside message(); deepest keeps the largest count seen, so
    // deepest 1 means no message began while another was open.
    int open = 0;
    int deepest = 0;

    Answer message(const QString &text, const QString &title, Icon icon, Buttons buttons) override
    {
        // Counted before time advances, so a message raised by a timer during the advance sees the
        // outer one still open.
        deepest = qMax(deepest, ++open);
        // Advancing 2000 ms inside the call lets timers fire re-entrantly, as under a modal loop;
        // the cap of ten stops endless nesting if every tick opens another message.
        if (open < 10)
            timers->advance(2000);
        --open;
        // The recorded text and the answer come from ScriptedDialogs, after the nesting has been
        // measured.
        return ScriptedDialogs::message(text, title, icon, buttons);
    }
};

} // namespace

class NowPlayingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void follower_data();
    void follower();
    void beforeAnyTrack();
    void secondPlayerFollowerWhenSwitchedOn();
    void titleMarqueeAndReadoutCopies();
    void searchMarqueeHoldsTheJukeboxStopped();
    void failingMixerDuringSearchPlaybackShowsOneMessageAtATime();
    void searchAddButton();
    void webAddressOnPointerOverTheTrackSlider();
};

void NowPlayingTest::follower_data()
{
    QTest::addColumn<double>("position");
    QTest::addColumn<double>("length");
    QTest::addColumn<QString>("elapsed");
    QTest::addColumn<QString>("total");
    QTest::addColumn<int>("sliderValue");
    // 64.6 s rounds to 65, shown as 01:05 and as slider value 65; a 205 s length is 3 min 25 s.
    QTest::newRow("3:25 track at 1:04.6") << 64.6 << 205.0 << "01:05" << "/03:25" << 65;
    QTest::newRow("42 s track at start") << 0.0 << 42.0 << "00:00" << "/00:42" << 0;
    // 2.5 gives 2, not 3, and in the next row 3.5 gives 4 and 10.5 gives 10, so halves go to the
    // even neighbour, as std::nearbyint does in the default rounding mode.
    QTest::newRow("half rounds to even") << 2.5 << 10.4 << "00:02" << "/00:10" << 2;
    QTest::newRow("length rounds too") << 3.5 << 10.5 << "00:04" << "/00:10" << 4;
    // Minutes are not capped at two digits: 6000 s is 100:00 and 7000 s is 116 min 40 s.
    QTest::newRow("long") << 6000.0 << 7000.0 << "100:00" << "/116:40" << 6000;
}

void NowPlayingTest::follower()
{
    QFETCH(double, position);
    QFETCH(double, length);
    QFETCH(QString, elapsed);
    QFETCH(QString, total);
    QFETCH(int, sliderValue);
    // A fresh window per row, so the slider starts from its empty-playlist maximum of 0 each time.
    Strip s;
    s.media->setUrl(QStringLiteral("/m/a.mp3"));
    s.media->length = length;
    s.media->position = position;
    // Two 25 ms advances let the follower pick up the new length and position.
    s.tp.timers->advance(25);
    s.tp.timers->advance(25); // the first tick may meet the previous, smaller max
    QCOMPARE(s.form->model().elapsedText(), elapsed);
    QCOMPARE(s.form->model().totalTimeText(), total);
    // The slider takes the rounded position as its value and the rounded length as its maximum.
    QCOMPARE(s.timeSlider()->value(), sliderValue);
    QCOMPARE(s.timeSlider()->max(), int(std::nearbyint(length)));
    // The visible read-outs follow at the next marquee tick.
    QCOMPARE(s.text("Label4"), QStringLiteral("00:00"));
    // Reaching 850 ms passes the first marquee tick at 800 ms, which copies the model's texts into
    // Label4 and Label19.
    s.tp.timers->advance(800);
    QCOMPARE(s.text("Label4"), elapsed);
    QCOMPARE(s.text("Label19"), total);
}

void NowPlayingTest::beforeAnyTrack()
{
    Strip s;
    // 2000 ms covers two marquee ticks, so the labels have been copied at least once.
    s.tp.timers->advance(2000);
    // With no track the total starts with a backslash where a loaded track shows a slash; the
    // model and Label19 agree.
    QCOMPARE(s.form->model().totalTimeText(), QStringLiteral("\\00:00"));
    QCOMPARE(s.text("Label19"), QStringLiteral("\\00:00"));
    QCOMPARE(s.form->model().elapsedText(), QStringLiteral("00:00"));
    QCOMPARE(s.timeSlider()->max(), 0);
    QCOMPARE(s.text("lbltitle"), QString()); // the empty path cycles blank
}

void NowPlayingTest::secondPlayerFollowerWhenSwitchedOn()
{
    Strip s;
    s.media->setUrl(QStringLiteral("/m/a.mp3"));
    s.media->length = 100;
    s.media->position = 10;
    s.second->setUrl(QStringLiteral("/s/b.mp3"));
    s.second->length = 42;
    s.second->position = 30;
    // With Timer11 off, a second of ticks leaves the elapsed text at 00:00 although the jukebox
    // player stands at 10 s, so the later reading can only come from the second player.
    s.form->timers().setEnabled(QStringLiteral("Timer11"), false);
    s.tp.timers->advance(1000);
    QCOMPARE(s.form->model().elapsedText(), QStringLiteral("00:00")); // switched off by default
    // Once Timer21 runs, 800 ms brings the second player's 30 s position and 42 s length into the
    // model and the slider.
    s.form->timers().setEnabled(QStringLiteral("Timer21"), true);
    s.tp.timers->advance(800);
    QCOMPARE(s.form->model().elapsedText(), QStringLiteral("00:30"));
    QCOMPARE(s.form->model().totalTimeText(), QStringLiteral("/00:42"));
    QCOMPARE(s.timeSlider()->max(), 42);
}

void NowPlayingTest::titleMarqueeAndReadoutCopies()
{
    Strip s;
    QLabel *title = s.label("lbltitle");
    QCOMPARE(title->text(), QStringLiteral("               Dadidodu Zuraz Idivevur "));
    s.media->setUrl(QStringLiteral("/m/abc.mp3"));
    // Set now so the same tick that starts the title marquee can be seen copying it into Label20.
    s.form->model().setVolumeText(QStringLiteral("70 %"));
    s.tp.timers->advance(799);
    QCOMPARE(title->text(), QStringLiteral("               Dadidodu Zuraz Idivevur "));
    // The 800th millisecond is the first tick: the path begins to appear one character at a time,
    // right-aligned while it grows.
    s.tp.timers->advance(1);
    QCOMPARE(title->text(), QStringLiteral("/"));
    QCOMPARE(title->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(s.text("Label20"), QStringLiteral("70 %"));
    // 27 more ticks make 28 in all and show the whole path; the tick after drops the first
    // character and switches to left alignment.
    s.tp.timers->advance(27 * 800);
    QCOMPARE(title->text(), QStringLiteral("/m/abc.mp3"));
    s.tp.timers->advance(800);
    QCOMPARE(title->text(), QStringLiteral("m/abc.mp3"));
    QCOMPARE(title->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

void NowPlayingTest::searchMarqueeHoldsTheJukeboxStopped()
{
    Strip s;
    s.media->setUrl(QStringLiteral("/m/a.mp3"));
    // Three ticks show three characters of the jukebox path.
    s.tp.timers->advance(3 * 800);
    QCOMPARE(s.text("lbltitle"), QStringLiteral("/m/"));

    // A search result plays: its marquee takes over the title line.
    s.media->position = 30;
    s.second->setUrl(QStringLiteral("/s/b.mp3"));
    // Timer16 and Timer23 are swapped to hand the title line from the jukebox marquee to the
    // search one.
    s.form->timers().setEnabled(QStringLiteral("Timer16"), false);
    s.form->timers().setEnabled(QStringLiteral("Timer23"), true);
    // Tray count before the switch, so exactly one addition after it can be checked.
    const int trays = s.tp.tray->added;
    // 850 ms passes one tick: the jukebox player is paused and rewound to 0, one tray addition is
    // made, and the title shows the prefix and the first character of the second player's path.
    s.tp.timers->advance(850);
    QCOMPARE(s.media->state, MediaPlayer::PlayState::Paused);
    QCOMPARE(s.media->position, 0.0);
    QCOMPARE(s.tp.tray->added, trays + 1);
    QCOMPARE(s.text("lbltitle"), QStringLiteral("Now Playing  /"));
    // Playing again does not last: the next tick pauses it once more while the search marquee
    // moves on one character.
    s.media->play();
    s.tp.timers->advance(850);
    QCOMPARE(s.media->state, MediaPlayer::PlayState::Paused);
    QCOMPARE(s.text("lbltitle"), QStringLiteral("Now Playing  /s"));

    // Each marquee keeps its own place: the jukebox one goes on where it was.
    s.form->timers().setEnabled(QStringLiteral("Timer23"), false);
    s.form->timers().setEnabled(QStringLiteral("Timer16"), true);
    // The jukebox marquee adds its fourth character, going on from the three it showed before.
    s.tp.timers->advance(800);
    QCOMPARE(s.text("lbltitle"), QStringLiteral("/m/a"));
}

void NowPlayingTest::failingMixerDuringSearchPlaybackShowsOneMessageAtATime()
{
    TestPlatform tp;
    Platform p = tp.take();
    // Replaces the platform's dialogs before Form1 takes the Platform, and shares its virtual
    // timers so each message can run them.
    auto modal = std::make_unique<ModalDialogs>();
    ModalDialogs *dialogs = modal.get();
    dialogs->timers = tp.timers;
    p.dialogs = std::move(modal);
    Form1 f(std::move(p));
    QVERIFY(f.startUp());

    tp.mixer->available = false;
    f.timers().setEnabled(QStringLiteral("Timer23"), true);
    // 6000 ms with each message holding 2000 ms leaves room for several messages one after
    // another.
    tp.timers->advance(6000);
    QCOMPARE(dialogs->deepest, 1);
    QVERIFY(dialogs->texts().size() >= 2); // one after the other
    for (const QString &text : dialogs->texts())
        QCOMPARE(text, QStringLiteral("Mixer can not open."));
}

void NowPlayingTest::searchAddButton()
{
    Strip s;
    // The search panel's status text and button, made here when that panel is not built.
    QWidget *searchPanel = NamedWidgets::find(s.form.get(), QStringLiteral("Frame7"));
    auto *status = NamedWidgets::find<QLabel>(s.form.get(), QStringLiteral("Label26"));
    if (!status) {
        status = new QLabel(searchPanel);
        status->setObjectName(QStringLiteral("Label26"));
    }
    QWidget *add = NamedWidgets::find(s.form.get(), QStringLiteral("Command39"));
    if (!add) {
        // Made hidden, so the first step shows it stays hidden while nothing plays.
        add = new QPushButton(QStringLiteral("ADD"), searchPanel);
        add->setObjectName(QStringLiteral("Command39"));
        add->hide();
    }
    struct Step
    {
        const char *status;
        double position;
        bool shown;
    };
    // Every 300 ms: a non-empty status with the second player past 0 shows the button, an empty
    // status hides it, and a non-empty status at 0 leaves it as it was.
    const Step steps[] = {
        {"found 3", 0, false}, // not playing yet: left as it is
        {"found 3", 2.5, true},
        {"found 3", 0, true},  // left as it is
        {"", 2.5, false},
        {"", 0, false},
    };
    for (const Step &step : steps) {
        status->setText(QString::fromLatin1(step.status));
        s.second->position = step.position;
        s.tp.timers->advance(300);
        // isVisibleTo(searchPanel) leaves out whether the window itself is shown.
        QCOMPARE(add->isVisibleTo(searchPanel), step.shown);
    }
}

void NowPlayingTest::webAddressOnPointerOverTheTrackSlider()
{
    Strip s;
    // Shown so the mouse move below reaches the slider.
    s.form->show();
    QCOMPARE(s.text("Label13"), QString());
    // The label fills on the move itself, with no timer advanced.
    QTest::mouseMove(s.timeSlider(), QPoint(5, 2));
    QCOMPARE(s.text("Label13"), NowPlaying::kWebAddress);
}

QTEST_MAIN(NowPlayingTest)
#include "nowplayingtest.moc"
