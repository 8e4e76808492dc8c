/*
 * Tests TimeTravel on its own through ControllerRig, with a fake view, players and dialogs and
 * virtual time. Whole phases of a trip can be advanced in one call and checked as the list of
 * speeds the view was given. enterDestination keys a complete entry, lets a copy tick pass and
 * enters it. steps builds the expected run of speeds in either direction. The cases mirror the
 * form-level trip tests.
 */
#include "controllerrig.h"

#include "platform/programfolder.h"

#include <QSignalSpy>
#include <QTest>

using Row = CircuitsState::Row;
using Field = CircuitsState::Field;

namespace {

QDateTime at(int month, int day, int hour, int minute) { return QDateTime(QDate(2026, month, day), QTime(hour, minute, 10)); }

// A complete entry, entered: the destination row shows it.
void enterDestination(ControllerRig &r, const QString &digits)
{
    r.keys(digits);
    r.advance(1000);
    r.keypad.enter();
}

QList<int> steps(int from, int to)
{
    QList<int> out;
    // Counts up or down from from to to, both included: steps(87, 1) gives 87 down to 1, and equal
    // bounds give one value.
    for (int s = from; from <= to ? s <= to : s >= to; s += from <= to ? 1 : -1)
        out << s;
    return out;
}

} // namespace

class TravelControllerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wholeTrip();
    void answeringNoChangesNothing();
    void incompleteEntryOnlyStopsTheSoundAndHidesTheAlbumArt_data();
    void incompleteEntryOnlyStopsTheSoundAndHidesTheAlbumArt();
    void newTripDuringTheCountDown();
};

void TravelControllerTest::wholeTrip()
{
    ControllerRig r(at(5, 1, 12, 0));
    enterDestination(r, QStringLiteral("102619850121"));
    QCOMPARE(r.row(Row::Present), QStringLiteral("1|2026|12|0"));

    // One change signal per step is expected, so the 87 steps of the count-up give 87 signals.
    QSignalSpy speed(&r.state, &CircuitsState::speedCounterChanged);
    r.travel.travelClick();
    QCOMPARE(r.dialogs.texts(), QStringList{"Do you want to Time Travel ?"});
    QCOMPARE(r.dialogs.messages.last().buttons, Dialogs::Buttons::YesNo);
    // A travel click hides the album art once, asks its question, then starts the sound and the
    // five timers.
    QCOMPARE(r.view.albumArtHidden, 1);
    QCOMPARE(r.circuitsPlayer.url(), ProgramFolder::file(QStringLiteral("\\delacc.mp3")));
    QCOMPARE(r.circuitsPlayer.playState(), MediaPlayer::PlayState::Playing);
    for (const char *on : {"Timer1", "Timer2", "Timer3", "Timer4", "Timer5"})
        QVERIFY2(r.timer(on), on);
    QVERIFY(!r.timer("Timer6"));

    // Count-up, one step every 200 ms; the clock keeps real time until the arrival.
    r.clock.time = at(5, 1, 12, 7);
    // 87 steps of 200 ms, or 17400 ms, stop just short of arrival.
    r.advance(87 * 200);
    QCOMPARE(r.view.speeds, steps(1, 87));
    QCOMPARE(speed.size(), 87);
    QCOMPARE(r.row(Row::Present), QStringLiteral("1|2026|12|7"));
    QCOMPARE(r.row(Row::LastDeparted), QStringLiteral("1|2026|12|7"));
    QCOMPARE(r.state.month(Row::LastDeparted), QStringLiteral("MAY"));

    // The 88th step arrives: the present row and month take the destination's.
    r.advance(200);
    QCOMPARE(r.state.speedCounter(), 88);
    QCOMPARE(r.row(Row::Present), QStringLiteral("26|1985|01|21"));
    QCOMPARE(r.state.month(Row::Present), QStringLiteral("OCT"));
    for (const char *off : {"Timer1", "Timer3", "Timer4"})
        QVERIFY2(!r.timer(off), off);
    for (const char *on : {"Timer2", "Timer5", "Timer6"})
        QVERIFY2(r.timer(on), on);

    // Slowing down, one step every 300 ms, with the rows held whatever the clock does.
    r.view.speeds.clear();
    r.clock.time = at(6, 2, 13, 30);
    // 87 steps of 300 ms, or 26100 ms, take the speed from 87 to 1.
    r.advance(87 * 300);
    QCOMPARE(r.view.speeds, steps(87, 1));
    QCOMPARE(r.row(Row::Present), QStringLiteral("26|1985|01|21"));
    QCOMPARE(r.state.month(Row::Present), QStringLiteral("OCT"));
    QCOMPARE(r.row(Row::LastDeparted), QStringLiteral("1|2026|12|7"));

    // At 0 the clock runs again; the count-down timer keeps the display at 0.
    r.advance(300);
    QCOMPARE(r.view.speeds.last(), 0);
    QVERIFY(r.timer("Timer1"));
    for (const char *off : {"Timer3", "Timer4", "Timer5"})
        QVERIFY2(!r.timer(off), off);
    QVERIFY(r.timer("Timer6"));
    // Two seconds let both the row and the month catch up with the clock, which the form-level
    // test shows take a tick apiece.
    r.advance(2000);
    QCOMPARE(r.row(Row::Present), QStringLiteral("2|2026|13|30"));
    QCOMPARE(r.state.month(Row::Present), QStringLiteral("JUN"));
    QCOMPARE(r.row(Row::LastDeparted), QStringLiteral("1|2026|12|7"));
    QCOMPARE(r.view.speeds.last(), 0);
    QCOMPARE(r.state.speedCounter(), 0);
    QCOMPARE(r.dialogs.messages.size(), 1);
    QCOMPARE(r.state.alarmSetting(), QStringLiteral("102619850121"));
}

void TravelControllerTest::answeringNoChangesNothing()
{
    ControllerRig r(at(5, 1, 12, 0));
    enterDestination(r, QStringLiteral("102619850121"));
    // The first question gets No, and the timer states are recorded before the click.
    r.dialogs.answers.enqueue(Dialogs::Answer::No);
    const auto timerStates = [&r] {
        QString out;
        for (const QString &name : r.timers.names())
            out += name + (r.timers.isEnabled(name) ? u'+' : u'-');
        return out;
    };
    const QString before = timerStates();

    r.travel.travelClick();
    QCOMPARE(r.dialogs.texts(), (QStringList{"Do you want to Time Travel ?", "Action canceled"}));
    QCOMPARE(r.dialogs.messages.last().title, QStringLiteral("Confirm"));
    QCOMPARE(r.dialogs.messages.last().icon, Dialogs::Icon::Information);
    QCOMPARE(timerStates(), before);
    QVERIFY(r.circuitsPlayer.url() != ProgramFolder::file(QStringLiteral("\\delacc.mp3")));
    r.advance(88 * 200);
    // With the trip refused, no speed is ever shown.
    QVERIFY(r.view.speeds.isEmpty());
    QCOMPARE(r.row(Row::Present), QStringLiteral("1|2026|12|0"));
}

void TravelControllerTest::incompleteEntryOnlyStopsTheSoundAndHidesTheAlbumArt_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("empty") << "";
    QTest::newRow("eleven digits") << "10261985012";
    // Entries on both sides of twelve characters are refused.
    QTest::newRow("thirteen characters") << "102619850121x";
}

void TravelControllerTest::incompleteEntryOnlyStopsTheSoundAndHidesTheAlbumArt()
{
    QFETCH(QString, entry);
    ControllerRig r(at(5, 1, 12, 0));
    // The entry is set on the state directly, with no keypad ticks involved.
    r.state.setAlarmSetting(entry);
    // The player gets a URL so the stop that the click causes can be seen.
    r.circuitsPlayer.setUrl(QStringLiteral("/sounds/5.wav"));
    r.travel.travelClick();
    QVERIFY(r.dialogs.messages.isEmpty());
    QCOMPARE(r.view.albumArtHidden, 1);
    QCOMPARE(r.circuitsPlayer.playState(), MediaPlayer::PlayState::Stopped);
    QVERIFY(!r.timer("Timer4"));
    // The start operation checks the entry too.
    r.travel.start();
    QVERIFY(!r.timer("Timer4"));
}

void TravelControllerTest::newTripDuringTheCountDown()
{
    ControllerRig r(at(5, 1, 12, 0));
    enterDestination(r, QStringLiteral("110519551538"));
    r.travel.travelClick();
    // 17600 ms reaches arrival and ten 300 ms steps bring the speed down to 78.
    r.advance(88 * 200 + 10 * 300);
    QCOMPARE(r.view.speeds.last(), 78);
    QCOMPARE(r.row(Row::Present), QStringLiteral("05|1955|15|38"));
    r.clock.time = at(5, 1, 12, 9);

    r.travel.travelClick();
    QCOMPARE(r.state.speedCounter(), 0);
    QCOMPARE(r.view.speeds.last(), 78); // the display waits for the first step
    QVERIFY(!r.timer("Timer6"));
    // The first count-up step of the new trip shows 1; after 1000 ms the present row follows the
    // clock, and the departed row takes that time 100 ms later.
    r.advance(200);
    QCOMPARE(r.view.speeds.last(), 1);
    r.advance(800);
    QCOMPARE(r.row(Row::Present), QStringLiteral("1|2026|12|9"));
    r.advance(100);
    QCOMPARE(r.row(Row::LastDeparted), QStringLiteral("1|2026|12|9"));
    QCOMPARE(r.state.month(Row::Present), QStringLiteral("MAY"));
    // The remaining 16500 ms complete the 17600 ms count-up from the second click.
    r.advance(88 * 200 - 1100);
    QCOMPARE(r.state.speedCounter(), 88);
    QCOMPARE(r.row(Row::Present), QStringLiteral("05|1955|15|38"));
    QCOMPARE(r.state.month(Row::Present), QStringLiteral("NOV"));
}

QTEST_GUILESS_MAIN(TravelControllerTest)
#include "travelcontrollertest.moc"
