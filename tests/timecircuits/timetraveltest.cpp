/*
 * Runs time trips through the real form built by CircuitsFixture, naming its widgets and timers as
 * the form does: MorphDisplay widgets for the rows and the speed, Command3 to travel, Command8 to
 * enter, Label2 and Label3 for the month names, and Timer1 to Timer6. The fixture's clock is fixed
 * and moves only when a test sets it, so each row's readout shows whether the row was following
 * the clock. A trip counts up one step every 200 ms to 88, arrives by copying the destination into
 * the present row, then counts down one step every 300 ms to 0.
 */
#include "circuitsfixture.h"

#include "platform/mediaplayer.h"
#include "platform/timertable.h"
#include "timecircuits/timecircuits.h"

#include <QTest>

namespace {

QDateTime at(int month, int day, int hour, int minute)
{
    // Every moment falls in 2026 and ten seconds into its minute.
    return QDateTime(QDate(2026, month, day), QTime(hour, minute, 10));
}

// The four widgets of each row in day, year, hour and minute order, the order in which row() joins
// them.
const char *const kPresent[4] = {"MorphDisplay3", "MorphDisplay6", "MorphDisplay2", "MorphDisplay1"};
const char *const kDeparted[4] = {"MorphDisplay13", "MorphDisplay5", "MorphDisplay4", "MorphDisplay8"};

QString present(const CircuitsFixture &c) { return c.row(kPresent[0], kPresent[1], kPresent[2], kPresent[3]); }
QString departed(const CircuitsFixture &c) { return c.row(kDeparted[0], kDeparted[1], kDeparted[2], kDeparted[3]); }
QString speed(const CircuitsFixture &c) { return c.value(QStringLiteral("MorphDisplay10")); }

// Keys a destination and enters it a second later, so the copy is complete.
void enterDestination(CircuitsFixture &c, const QString &digits)
{
    c.keys(digits);
    // The second lets a copy tick take in the complete entry before Command8 enters it.
    c.advance(1000);
    c.click(QStringLiteral("Command8"));
}

} // namespace

class TimeTravelTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wholeTrip();
    void destinationNeverEnteredArrivesBlank();
    void newTripDuringTheCountDown();
    void answeringNoChangesNothing();
    void incompleteEntryOnlyStopsTheSoundAndHidesTheAlbumArt_data();
    void incompleteEntryOnlyStopsTheSoundAndHidesTheAlbumArt();
};

void TimeTravelTest::wholeTrip()
{
    CircuitsFixture c(at(5, 1, 12, 0));
    // One second lets the present clock tick, so the row shows the fixed time, with the minute
    // unpadded as "0".
    c.advance(1000);
    enterDestination(c, QStringLiteral("102619850121"));
    QCOMPARE(present(c), QStringLiteral("1|2026|12|0"));
    QVERIFY(c.visible(QStringLiteral("Frame6")));

    c.click(QStringLiteral("Command3"));
    QCOMPARE(c.tp.dialogs->texts(), QStringList{"Do you want to Time Travel ?"});
    QCOMPARE(c.tp.dialogs->messages.last().title, QStringLiteral("Confirm"));
    QCOMPARE(c.tp.dialogs->messages.last().icon, Dialogs::Icon::Warning);
    QCOMPARE(c.tp.dialogs->messages.last().buttons, Dialogs::Buttons::YesNo);
    QVERIFY(!c.visible(QStringLiteral("Frame6")));
    QCOMPARE(c.tp.circuitsPlayer->url(), c.tp.path(QStringLiteral("delacc.mp3")));
    // The circuits player here plays for real, so the test waits until the position has moved past
    // 0.05.
    QVERIFY(waitFor([&] { return c.tp.circuitsPlayer->currentPosition() > 0.05; }));
    for (const char *on : {"Timer1", "Timer2", "Timer3", "Timer4", "Timer5"})
        QVERIFY2(c.timer(on), on);
    QVERIFY(!c.timer("Timer6"));

    // Count-up: one step every 200 ms; the clock keeps real time until the arrival.
    c.tp.clock->time = at(5, 1, 12, 7);
    // 87 steps of 200 ms bring the speed to 87; the 88th is the arrival.
    for (int step = 1; step <= 87; ++step) {
        c.advance(200);
        QCOMPARE(speed(c), QString::number(step));
        QCOMPARE(c.form->timeCircuits().state().speedCounter(), step);
    }
    QCOMPARE(present(c), QStringLiteral("1|2026|12|7"));
    QCOMPARE(departed(c), QStringLiteral("1|2026|12|7"));
    QCOMPARE(c.text(QStringLiteral("Label2")), QStringLiteral("MAY"));

    // The 88th step arrives: the present row takes the destination as the displays show it.
    c.advance(200);
    QCOMPARE(speed(c), QStringLiteral("88"));
    QCOMPARE(c.form->timeCircuits().state().speedCounter(), 88);
    // The arrival shows the destination as entered, so hour "01" keeps its zero, unlike the
    // clock's unpadded minute.
    QCOMPARE(present(c), QStringLiteral("26|1985|01|21"));
    QCOMPARE(c.text(QStringLiteral("Label2")), QStringLiteral("OCT"));
    for (const char *off : {"Timer1", "Timer3", "Timer4"})
        QVERIFY2(!c.timer(off), off);
    for (const char *on : {"Timer2", "Timer5", "Timer6"})
        QVERIFY2(c.timer(on), on);

    // Slowing down: the last-departed row keeps the moment of arrival whatever the clock does.
    c.tp.clock->time = at(6, 2, 13, 30);
    // Eighty-seven count-down steps of 300 ms take the speed from 87 to 1, while the clock has
    // jumped to June 2, 13:30.
    for (int step = 87; step >= 1; --step) {
        c.advance(300);
        QCOMPARE(speed(c), QString::number(step));
    }
    QCOMPARE(present(c), QStringLiteral("26|1985|01|21"));
    QCOMPARE(c.text(QStringLiteral("Label2")), QStringLiteral("OCT"));
    QCOMPARE(departed(c), QStringLiteral("1|2026|12|7"));
    QCOMPARE(c.text(QStringLiteral("Label3")), QStringLiteral("MAY"));

    // The 88th count-down step reaches 0 and the clock runs again.
    c.advance(300);
    QCOMPARE(speed(c), QStringLiteral("0"));
    QVERIFY(c.timer("Timer1"));
    for (const char *off : {"Timer3", "Timer4", "Timer5"})
        QVERIFY2(!c.timer(off), off);
    QVERIFY(c.timer("Timer6"));
    // Within a second of the stop the present row follows the clock again.
    c.advance(1000);
    QCOMPARE(present(c), QStringLiteral("2|2026|13|30"));
    // Timer2 runs on through the trip, so at the clock's first tick it falls due before the
    // restarted Timer1, as Qt orders them: the month follows one tick later.
    c.advance(1000);
    QCOMPARE(c.text(QStringLiteral("Label2")), QStringLiteral("JUN"));
    QCOMPARE(departed(c), QStringLiteral("1|2026|12|7"));
    // Resting: the count-down timer keeps the display at 0.
    c.advance(3000);
    QCOMPARE(speed(c), QStringLiteral("0"));
    QCOMPARE(c.form->timeCircuits().state().speedCounter(), 0);
    QCOMPARE(c.tp.dialogs->messages.size(), 1);
    // The entry stays complete after the trip.
    QCOMPARE(c.text(QStringLiteral("AlarmSetting")), QStringLiteral("102619850121"));
}

void TimeTravelTest::destinationNeverEnteredArrivesBlank()
{
    // The entry is keyed but never entered, and travel is clicked with no wait. Arrival then
    // leaves the present row and its month blank, while the departed row keeps 12:00, the time at
    // the click.
    CircuitsFixture c(at(5, 1, 12, 0));
    c.advance(1000);
    c.keys(QStringLiteral("070419761230"));
    c.click(QStringLiteral("Command3"));
    c.advance(88 * 200);
    QCOMPARE(speed(c), QStringLiteral("88"));
    QCOMPARE(present(c), QStringLiteral("|||"));
    QCOMPARE(c.text(QStringLiteral("Label2")), QString());
    QCOMPARE(departed(c), QStringLiteral("1|2026|12|0"));
}

void TimeTravelTest::newTripDuringTheCountDown()
{
    CircuitsFixture c(at(5, 1, 12, 0));
    c.advance(1000);
    enterDestination(c, QStringLiteral("110519551538"));
    c.click(QStringLiteral("Command3"));
    // 17600 ms reaches arrival at 88, and ten count-down steps of 300 ms bring the speed down to
    // 78.
    c.advance(88 * 200 + 10 * 300);
    QCOMPARE(speed(c), QStringLiteral("78"));
    QCOMPARE(present(c), QStringLiteral("05|1955|15|38"));
    c.tp.clock->time = at(5, 1, 12, 9);

    // A click during the count-down asks again, resets the counter to 0 and stops Timer6.
    c.click(QStringLiteral("Command3"));
    QCOMPARE(c.tp.dialogs->messages.size(), 2);
    QCOMPARE(c.form->timeCircuits().state().speedCounter(), 0);
    QVERIFY(!c.timer("Timer6"));
    c.advance(200);
    QCOMPARE(speed(c), QStringLiteral("1"));
    c.advance(800);
    // One second after the click the present row follows the clock at 12:09; the departed row is
    // expected to match it 100 ms later.
    QCOMPARE(present(c), QStringLiteral("1|2026|12|9"));
    c.advance(100);
    QCOMPARE(departed(c), QStringLiteral("1|2026|12|9"));
    QCOMPARE(c.text(QStringLiteral("Label2")), QStringLiteral("MAY"));
    // ... and the new trip arrives as the first did.
    c.advance(88 * 200 - 1100);
    QCOMPARE(speed(c), QStringLiteral("88"));
    QCOMPARE(present(c), QStringLiteral("05|1955|15|38"));
    QCOMPARE(c.text(QStringLiteral("Label2")), QStringLiteral("NOV"));
}

void TimeTravelTest::answeringNoChangesNothing()
{
    CircuitsFixture c(at(5, 1, 12, 0));
    c.advance(1000);
    enterDestination(c, QStringLiteral("102619850121"));
    // Queues No as the answer to the confirmation, and the timer states are recorded first for
    // comparison afterwards.
    c.tp.dialogs->answers.enqueue(Dialogs::Answer::No);
    QStringList before;
    for (const QString &name : c.form->timers().names())
        before << name + (c.form->timers().isEnabled(name) ? "+" : "-");

    c.click(QStringLiteral("Command3"));
    // Answering No brings a second message with the Information icon and an Ok button.
    QCOMPARE(c.tp.dialogs->texts(), (QStringList{"Do you want to Time Travel ?", "Action canceled"}));
    QCOMPARE(c.tp.dialogs->messages.last().title, QStringLiteral("Confirm"));
    QCOMPARE(c.tp.dialogs->messages.last().icon, Dialogs::Icon::Information);
    QCOMPARE(c.tp.dialogs->messages.last().buttons, Dialogs::Buttons::Ok);
    QStringList after;
    for (const QString &name : c.form->timers().names())
        after << name + (c.form->timers().isEnabled(name) ? "+" : "-");
    QCOMPARE(after, before);
    QVERIFY(c.tp.circuitsPlayer->url() != c.tp.path(QStringLiteral("delacc.mp3")));

    // A full count-up's worth of time passes with the counter still at 0 and the present row
    // unchanged.
    c.advance(88 * 200);
    QCOMPARE(c.form->timeCircuits().state().speedCounter(), 0);
    QCOMPARE(present(c), QStringLiteral("1|2026|12|0"));
}

void TimeTravelTest::incompleteEntryOnlyStopsTheSoundAndHidesTheAlbumArt_data()
{
    QTest::addColumn<QString>("keys");
    // Both an empty entry and one digit short of twelve are refused.
    QTest::newRow("empty") << "";
    QTest::newRow("eleven digits") << "10261985012";
}

void TimeTravelTest::incompleteEntryOnlyStopsTheSoundAndHidesTheAlbumArt()
{
    QFETCH(QString, keys);
    CircuitsFixture c(at(5, 1, 12, 0));
    c.advance(1000);
    c.keys(keys);
    // The player is loaded and waited on until it plays, so the click's stop can be seen.
    c.tp.circuitsPlayer->setUrl(c.tp.path(QStringLiteral("delacc.mp3")));
    QVERIFY(waitFor([&] { return c.tp.circuitsPlayer->playState() == MediaPlayer::PlayState::Playing; }));
    c.click(QStringLiteral("Command3"));
    // The click asks no question, hides Frame6, does not start Timer4 and stops the sound.
    QVERIFY(c.tp.dialogs->messages.isEmpty());
    QVERIFY(!c.visible(QStringLiteral("Frame6")));
    QVERIFY(!c.timer("Timer4"));
    QCOMPARE(c.tp.circuitsPlayer->playState(), MediaPlayer::PlayState::Stopped);
}

QTEST_MAIN(TimeTravelTest)
#include "timetraveltest.moc"
