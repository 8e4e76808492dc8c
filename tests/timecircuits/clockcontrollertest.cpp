/*
 * Drives the clock's timers through ControllerRig on a guiless application, with no main window.
 * The rig's virtual timers are advanced by hand, and its CircuitsState and view are read back. The
 * tests check the present row, its copy on the last-departed row, a month held while Timer1 is
 * off, the destination minute and the colon lamps.
 */
#include "clockcases.h"
#include "controllerrig.h"

#include <QSignalSpy>
#include <QTest>

using Row = CircuitsState::Row;
using Field = CircuitsState::Field;

class ClockControllerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void presentRowWithoutLeadingZeros_data();
    void presentRowWithoutLeadingZeros();
    void mirrorFollowsWithinATenthOfASecond();
    void monthWaitsWhileTheClockIsStopped();
    void destinationMinuteFollowsItsField();
    void colonsBlink();
};

void ClockControllerTest::presentRowWithoutLeadingZeros_data()
{
    addPresentRowCases();
}

void ClockControllerTest::presentRowWithoutLeadingZeros()
{
    QFETCH(QDateTime, time);
    QFETCH(QString, row);
    QFETCH(QString, month);
    ControllerRig r(time);
    r.advance(999);
    // The first tick comes a full second in, so at 999 ms all four fields are still empty and join
    // to three bars.
    QCOMPARE(r.row(Row::Present), QStringLiteral("|||"));
    QCOMPARE(r.state.month(Row::Present), QString());
    r.advance(1);
    QCOMPARE(r.row(Row::Present), row);
    QCOMPARE(r.state.month(Row::Present), month);
    // presentMonth is the month number, for example 3 for the MAR case.
    QCOMPARE(r.state.presentMonth(), time.date().month());
    QCOMPARE(r.row(Row::Destination), QStringLiteral("|||"));
}

void ClockControllerTest::mirrorFollowsWithinATenthOfASecond()
{
    ControllerRig r(at(2026, 5, 1, 12, 0));
    r.advance(1000);
    // The clock jumps between ticks. The tick at 2000 ms shows the new time, and 100 ms later the
    // last-departed row has copied it.
    r.clock.time = at(2026, 11, 9, 14, 41);
    r.advance(1000);
    QCOMPARE(r.row(Row::Present), QStringLiteral("9|2026|14|41"));
    r.advance(100);
    QCOMPARE(r.row(Row::LastDeparted), QStringLiteral("9|2026|14|41"));
    QCOMPARE(r.state.month(Row::LastDeparted), QStringLiteral("NOV"));

    // A value that stays is not written again, so its display is not redrawn.
    QSignalSpy writes(&r.state, &CircuitsState::valueChanged);
    r.advance(1000);
    QVERIFY(writes.isEmpty());
}

void ClockControllerTest::monthWaitsWhileTheClockIsStopped()
{
    ControllerRig r(at(2026, 5, 1, 12, 0));
    r.advance(1000);
    QCOMPARE(r.state.month(Row::Present), QStringLiteral("MAY"));
    // While Timer1 is off, nothing puts the month back, so OCT survives three seconds. Once Timer1
    // runs again, two seconds are enough for a tick to restore MAY.
    r.timers.setEnabled(QStringLiteral("Timer1"), false);
    r.state.setMonth(Row::Present, QStringLiteral("OCT")); // as an arrival leaves it
    r.advance(3000);
    QCOMPARE(r.state.month(Row::Present), QStringLiteral("OCT"));
    r.timers.setEnabled(QStringLiteral("Timer1"), true);
    r.advance(2000);
    QCOMPARE(r.state.month(Row::Present), QStringLiteral("MAY"));
}

void ClockControllerTest::destinationMinuteFollowsItsField()
{
    ControllerRig r(at(2026, 5, 1, 12, 0));
    r.state.setDestination({"01", "01", "2000", "00", "42"});
    // The minute is overwritten by hand; the next second's tick puts back 42 from the destination
    // set just before.
    r.state.setValue(Row::Destination, Field::Minute, QStringLiteral("7"));
    r.advance(1000);
    QCOMPARE(r.state.value(Row::Destination, Field::Minute), QStringLiteral("42"));
    // Only the minute: the rest of the row waits for enter.
    QCOMPARE(r.state.value(Row::Destination, Field::Year), QString());
}

void ClockControllerTest::colonsBlink()
{
    ControllerRig r(at(2026, 5, 1, 12, 0));
    QList<bool> shown;
    for (int second = 1; second <= 4; ++second) {
        r.advance(1000);
        shown << r.view.colonLamps;
    }
    // Grey lamps over the colons on odd seconds; on even ones the lit colons show.
    QCOMPARE(shown, (QList<bool>{true, false, true, false}));
}

// Guiless: the rig needs only a QCoreApplication event loop.
QTEST_GUILESS_MAIN(ClockControllerTest)
#include "clockcontrollertest.moc"
