/*
 * Checks the real main window through CircuitsFixture, on virtual timers and a settable clock. It
 * covers what the present, destination and last-departed rows show, the blinking colon lamps, and
 * digits read back from the rendered pixels. It also covers how the keypad fills the AlarmSetting
 * entry, which later ticks copy, check and wipe, and what enter does with it. Each test builds its
 * own fixture and advances virtual milliseconds, so key presses fall at known distances from the
 * once-a-second ticks.
 */
#include "circuitsfixture.h"
#include "clockcases.h"
#include "controls/morphdisplay/morphdisplay.h"
#include "platform/mediaplayer.h"
#include "timecircuits/timecircuits.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using Row = CircuitsState::Row;
using Field = CircuitsState::Field;

namespace {

// A pixel counts as lit only when its green is above 100 while red and blue both stay under 40; a
// grey or dark pixel reads as off.
bool greenLit(QRgb p) { return qGreen(p) > 100 && qBlue(p) < 40 && qRed(p) < 40; }

} // namespace

class ClockKeypadTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void presentRowShowsTheClockWithoutLeadingZeros_data();
    void presentRowShowsTheClockWithoutLeadingZeros();
    void bottomRowMirrorsWithinATenthOfASecond();
    void colonLampsBlink();
    void presentMinuteReadFromTheDashboardsPixels();
    void keyPressSwitchesToTheCircuitsAndPlaysItsSound();
    void entryChecks_data();
    void entryChecks();
    void wrongDigitStaysOneToTwoSeconds();
    void enter_data();
    void enter();
    void enterWithAnEmptyEntryShowsThePreviousDestination();
    void destinationMinuteFollowsItsFieldEverySecond();
};

void ClockKeypadTest::presentRowShowsTheClockWithoutLeadingZeros_data()
{
    addPresentRowCases();
}

void ClockKeypadTest::presentRowShowsTheClockWithoutLeadingZeros()
{
    QFETCH(QDateTime, time);
    QFETCH(QString, row);
    QFETCH(QString, month);
    CircuitsFixture c(time);
    // These displays are on screen from start-up, while MorphDisplay10 appears only after a key
    // press.
    for (const char *name : {"MorphDisplay1", "MorphDisplay2", "MorphDisplay7", "MorphDisplay13"})
        QVERIFY2(c.visible(QString::fromLatin1(name)), name);
    QVERIFY(!c.visible(QStringLiteral("MorphDisplay10")));

    // Nothing before the first tick, a second after start-up.
    c.advance(999);
    // Displays 3, 6, 2 and 1 hold the present day, year, hour and minute, and Label2 holds the
    // present month.
    QCOMPARE(c.row("MorphDisplay3", "MorphDisplay6", "MorphDisplay2", "MorphDisplay1"), QStringLiteral("|||"));
    QCOMPARE(c.text(QStringLiteral("Label2")), QString());
    c.advance(1);
    QCOMPARE(c.row("MorphDisplay3", "MorphDisplay6", "MorphDisplay2", "MorphDisplay1"), row);
    QCOMPARE(c.text(QStringLiteral("Label2")), month);
    // The destination row stays blank until something is entered.
    QCOMPARE(c.row("MorphDisplay7", "MorphDisplay9", "MorphDisplay11", "MorphDisplay12"), QStringLiteral("|||"));
    QCOMPARE(c.text(QStringLiteral("Label1")), QString());
}

void ClockKeypadTest::bottomRowMirrorsWithinATenthOfASecond()
{
    CircuitsFixture c(at(2026, 5, 1, 12, 0));
    c.advance(1000);
    // The clock moves between ticks, so the tick at 2000 ms shows the new reading.
    c.tp.clock->time = at(2026, 11, 9, 14, 41);
    c.advance(1000);
    QCOMPARE(c.row("MorphDisplay3", "MorphDisplay6", "MorphDisplay2", "MorphDisplay1"),
             QStringLiteral("9|2026|14|41"));
    // Timer3 ticks after Timer1 at the same moment, or at most 100 ms later.
    c.advance(100);
    // Displays 13, 5, 4 and 8, with Label3, make up the last-departed row.
    QCOMPARE(c.row("MorphDisplay13", "MorphDisplay5", "MorphDisplay4", "MorphDisplay8"),
             QStringLiteral("9|2026|14|41"));
    QCOMPARE(c.text(QStringLiteral("Label3")), QStringLiteral("NOV"));
    QCOMPARE(c.text(QStringLiteral("Label2")), QStringLiteral("NOV"));
}

void ClockKeypadTest::colonLampsBlink()
{
    CircuitsFixture c(at(2026, 5, 1, 12, 0));
    const QStringList lamps{"Picture2", "Picture3", "Picture4"};
    for (const QString &lamp : lamps)
        QVERIFY(!c.lampShown(lamp));
    c.advance(1000); // Timer9: grey lamps cover the lit colons
    for (const QString &lamp : lamps)
        QVERIFY(c.lampShown(lamp));
    // Timer9 and Timer10 together, Timer10 first as Qt orders them: the colons show lit.
    c.advance(1000);
    for (const QString &lamp : lamps)
        QVERIFY(!c.lampShown(lamp));
    c.advance(1000);
    for (const QString &lamp : lamps)
        QVERIFY(c.lampShown(lamp));
}

void ClockKeypadTest::presentMinuteReadFromTheDashboardsPixels()
{
    CircuitsFixture c(at(2026, 3, 7, 9, 5));
    c.advance(1000);
    c.keys(QStringLiteral("1")); // the jukebox panels give way to the time circuits
    // Each clock cell is 28 x 48 pixels, the first at 3,3 and the next 38 pixels on; the
    // window is at its design size, so the dashboard shows each display pixel for pixel.
    QCOMPARE(c.form->size(), QSize(1022, 770));
    // These are two cells of 28 by 48 pixels from x 3, y 3, the second 38 pixels on, so in the
    // 92-pixel-wide display they cover x 3 to 30 and 41 to 68.
    const SegmentReader::Cells twoCells{2, 3, 3, 38, 28, 48};
    const auto readDisplay = [&](const char *name) {
        QWidget *display = c.widget(QString::fromLatin1(name));
        // The display's corner is mapped into window coordinates, so cropping the window's grab to
        // this rectangle leaves only the display.
        const QRect where(display->mapTo(c.form.get(), QPoint(0, 0)), display->size());
        return SegmentReader::read(c.form->grab().toImage().copy(where), twoCells, greenLit);
    };
    QCOMPARE(c.widget(QStringLiteral("MorphDisplay1"))->size(), QSize(92, 55));
    // Minute 5 leaves its first cell dark, which reads as a space rather than a leading 0.
    QCOMPARE(readDisplay("MorphDisplay1"), QStringLiteral(" 5"));
    QCOMPARE(readDisplay("MorphDisplay2"), QStringLiteral(" 9"));

    c.tp.clock->time = at(2026, 3, 7, 10, 47);
    c.advance(1000);
    QCOMPARE(readDisplay("MorphDisplay1"), QStringLiteral("47"));
    QCOMPARE(readDisplay("MorphDisplay2"), QStringLiteral("10"));
}

void ClockKeypadTest::keyPressSwitchesToTheCircuitsAndPlaysItsSound()
{
    CircuitsFixture c(at(2026, 5, 1, 12, 0));
    QVERIFY(!c.visible(QStringLiteral("letter0")));
    c.advance(1000); // the status tick shows the keypad
    for (int i = 0; i < 10; ++i)
        QVERIFY(c.visible(QStringLiteral("letter%1").arg(i)));
    // Button letterN stands for digit N+1, and letter9 for 0, which is the mapping keys() presses.
    QCOMPARE(qobject_cast<QPushButton *>(c.widget(QStringLiteral("letter9")))->text(), QStringLiteral("0"));

    c.keys(QStringLiteral("5"));
    // The first key press hides these controls and shows MorphDisplay10 at 0. It also puts the
    // digit in AlarmSetting, turns the jukebox player off and loads that digit's sound from the
    // test's own folder.
    for (const char *hidden : {"Command35", "Command17", "Picture10", "Frame2", "Frame3", "Frame5", "Picture14"})
        QVERIFY2(!c.visible(QString::fromLatin1(hidden)), hidden);
    QVERIFY(c.visible(QStringLiteral("MorphDisplay10")));
    QCOMPARE(c.value(QStringLiteral("MorphDisplay10")), QStringLiteral("0"));
    QCOMPARE(c.text(QStringLiteral("AlarmSetting")), QStringLiteral("5"));
    QVERIFY(!c.tp.jukeboxPlayer->enabled());
    QCOMPARE(c.tp.circuitsPlayer->url(), c.tp.path(QStringLiteral("5.wav")));
    // Playback runs in real time on the fake sink, not on the virtual timers, so waitFor lets the
    // event loop run until the position passes 0.05.
    QVERIFY(waitFor([&] { return c.tp.circuitsPlayer->currentPosition() > 0.05; }));

    c.keys(QStringLiteral("0"));
    QCOMPARE(c.tp.circuitsPlayer->url(), c.tp.path(QStringLiteral("0.wav")));
    auto *entry = qobject_cast<QLineEdit *>(c.widget(QStringLiteral("AlarmSetting")));
    QCOMPARE(entry->text(), QStringLiteral("50"));
    // Keyed digits are appended with the cursor left at the end, here after two characters.
    QCOMPARE(entry->cursorPosition(), 2);

    // The entry takes the keyboard focus, so typing goes on from the keyboard.
    c.form->show();
    QVERIFY(QTest::qWaitForWindowActive(c.form.get()));
    // Focus is parked on another control first, so the check below shows that a keypad press moves
    // it to the entry.
    c.widget(QStringLiteral("Command33"))->setFocus();
    c.keys(QStringLiteral("1"));
    QVERIFY(entry->hasFocus());
    // Keyboard typing goes to whichever widget has focus, so the 2 lands after 501 and gives 5012.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
    QCOMPARE(entry->text(), QStringLiteral("5012"));

    // MENU brings the jukebox panels back and hides the speed display.
    c.click(QStringLiteral("Command33"));
    QVERIFY(c.visible(QStringLiteral("Frame2")));
    QVERIFY(!c.visible(QStringLiteral("MorphDisplay10")));
}

void ClockKeypadTest::entryChecks_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("typed"); // from the keyboard, after the keys
    QTest::addColumn<QString>("afterTwoSeconds");
    // Digits read as MMDDYYYYHHMM, as the enter cases confirm. So 0101198524 is 1 January 1985 at
    // hour 24, and 123119992359 is 31 December 1999 at 23:59.
    QTest::newRow("month 13 is wiped") << "13" << "" << "";
    QTest::newRow("month 20 is wiped") << "20" << "" << "";
    QTest::newRow("month 2 stays") << "2" << "" << "2";
    QTest::newRow("day 32 is wiped") << "0132" << "" << "";
    QTest::newRow("month and day 00 stay") << "0000" << "" << "0000";
    QTest::newRow("hour 24 is wiped") << "0101198524" << "" << "";
    QTest::newRow("minute 60 is wiped") << "010119852360" << "" << "";
    QTest::newRow("last minute of a year stays") << "123119992359" << "" << "123119992359";
    QTest::newRow("a thirteenth digit empties all") << "1231199923591" << "" << "";
    QTest::newRow("typed letters read as 0") << "12" << "ab" << "12ab";
    QTest::newRow("typed month 19 is wiped") << "" << "19" << "";
}

void ClockKeypadTest::entryChecks()
{
    QFETCH(QString, keys);
    QFETCH(QString, typed);
    QFETCH(QString, afterTwoSeconds);
    CircuitsFixture c(at(2026, 5, 1, 12, 0));
    c.advance(1000);
    // Keys land 500 ms after the last tick, so the two seconds that follow hold two ticks of each
    // second.
    c.advance(500); // between two copy ticks
    c.keys(keys);
    if (!typed.isEmpty())
        QTest::keyClicks(c.widget(QStringLiteral("AlarmSetting")), typed);
    // Before any tick, the entry holds exactly what was keyed and typed, valid or not.
    QCOMPARE(c.text(QStringLiteral("AlarmSetting")), keys + typed);
    c.advance(2000);
    QCOMPARE(c.text(QStringLiteral("AlarmSetting")), afterTwoSeconds);
}

void ClockKeypadTest::wrongDigitStaysOneToTwoSeconds()
{
    CircuitsFixture c(at(2026, 5, 1, 12, 0));
    c.advance(1001); // just after a copy and a check
    c.keys(QStringLiteral("13"));
    // Keyed at 1001 ms, the month 13 is copied at 2000 and wiped by the check at 3000. It
    // therefore lasts 1999 ms and is still there at 2999.
    c.advance(1998);
    QCOMPARE(c.text(QStringLiteral("AlarmSetting")), QStringLiteral("13"));
    c.advance(1);
    QCOMPARE(c.text(QStringLiteral("AlarmSetting")), QString());

    c.advance(999); // just before a copy and a check
    // Keyed at 3999 ms, just before the tick at 4000; a lone 4 is a valid month and stays.
    c.keys(QStringLiteral("4"));
    c.advance(1000);
    QCOMPARE(c.text(QStringLiteral("AlarmSetting")), QStringLiteral("4"));
    c.keys(QStringLiteral("4")); // month 44, copied at once, checked a second later
    // The second 4 is keyed at 4999 ms, copied at 5000 and wiped at 6000, 1001 ms later.
    c.advance(1001);
    QCOMPARE(c.text(QStringLiteral("AlarmSetting")), QString());
}

void ClockKeypadTest::enter_data()
{
    QTest::addColumn<QString>("first");  // keyed, then a second passes
    QTest::addColumn<QString>("last");   // keyed just before enter
    QTest::addColumn<QString>("fields"); // DATAMONTH|DATADAY|DATAYEAR|DATAHOUR|DATAMIN
    QTest::addColumn<QString>("row");    // day|year|hour|minute displays
    QTest::addColumn<QString>("month");  // Label1
    // The fields are filled from what the last tick copied. In the case below, the twelfth digit
    // is keyed just before enter, so DATAMIN is only 5 while the entry reads 123120152359.
    QTest::newRow("twelve digits, a second later") << "123120152359" << "" << "12|31|2015|23|59"
                                                   << "31|2015|23|59" << "DEC";
    QTest::newRow("enter at once after the twelfth") << "12312015235" << "9" << "12|31|2015|23|5"
                                                     << "31|2015|23|5" << "DEC";
    // Eight digits fill month, day and year only, so hour and minute stay blank in both the fields
    // and the displays.
    QTest::newRow("eight digits") << "01011985" << "" << "01|01|1985||" << "01|1985||" << "JAN";
    QTest::newRow("month 00 has no name") << "000119850000" << "" << "00|01|1985|00|00"
                                          << "01|1985|00|00" << "";
}

void ClockKeypadTest::enter()
{
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, fields);
    QFETCH(QString, row);
    QFETCH(QString, month);
    CircuitsFixture c(at(2026, 5, 1, 12, 0));
    c.advance(1000);
    QVERIFY(!c.visible(QStringLiteral("Picture5")));
    // first is copied by the tick a second later; last is keyed with no tick between it and
    // Command8.
    c.keys(first);
    c.advance(1000);
    c.keys(last);
    // After Command8, the destination fields and row are filled, Picture5 is shown and the
    // circuits player is stopped.
    c.click(QStringLiteral("Command8"));

    QStringList got;
    for (const char *name : {"DATAMONTH", "DATADAY", "DATAYEAR", "DATAHOUR", "DATAMIN"})
        got << c.text(QString::fromLatin1(name));
    QCOMPARE(got.join(u'|'), fields);
    QCOMPARE(c.row("MorphDisplay7", "MorphDisplay9", "MorphDisplay11", "MorphDisplay12"), row);
    QCOMPARE(c.text(QStringLiteral("Label1")), month);
    QVERIFY(c.visible(QStringLiteral("Picture5")));
    QCOMPARE(c.tp.circuitsPlayer->playState(), MediaPlayer::PlayState::Stopped);
    // The entry itself stays as typed.
    QCOMPARE(c.text(QStringLiteral("AlarmSetting")), first + last);
}

void ClockKeypadTest::enterWithAnEmptyEntryShowsThePreviousDestination()
{
    CircuitsFixture c(at(2026, 5, 1, 12, 0));
    c.advance(1000);
    // 07 04 1976 12 30: month JUL, day 04, year 1976, 12:30.
    c.keys(QStringLiteral("070419761230"));
    c.advance(1000);
    c.click(QStringLiteral("Command8"));
    QCOMPARE(c.text(QStringLiteral("Label1")), QStringLiteral("JUL"));

    // A thirteenth digit empties the entry, and the check tick turns the lamp off.
    c.keys(QStringLiteral("1"));
    QVERIFY(c.visible(QStringLiteral("Picture5")));
    c.advance(1000);
    QCOMPARE(c.text(QStringLiteral("AlarmSetting")), QString());
    QVERIFY(!c.visible(QStringLiteral("Picture5")));

    // A stray year is put on the row, and enter with an empty entry rebuilds the whole row from
    // the previous destination's fields.
    c.form->timeCircuits().state().setValue(Row::Destination, Field::Year, QStringLiteral("1"));
    c.click(QStringLiteral("Command8"));
    QCOMPARE(c.row("MorphDisplay7", "MorphDisplay9", "MorphDisplay11", "MorphDisplay12"),
             QStringLiteral("04|1976|12|30"));
    QCOMPARE(c.text(QStringLiteral("DATAMONTH")), QStringLiteral("07"));
    QVERIFY(!c.visible(QStringLiteral("Picture5")));

    // A month of 00 leaves the caption as it was.
    c.keys(QStringLiteral("000119850000"));
    c.advance(1000);
    c.click(QStringLiteral("Command8"));
    QCOMPARE(c.text(QStringLiteral("Label1")), QStringLiteral("JUL"));
    QCOMPARE(c.value(QStringLiteral("MorphDisplay9")), QStringLiteral("1985"));
}

void ClockKeypadTest::destinationMinuteFollowsItsFieldEverySecond()
{
    CircuitsFixture c(at(2026, 5, 1, 12, 0));
    c.advance(1000);
    c.keys(QStringLiteral("010120000042"));
    c.advance(1000);
    c.click(QStringLiteral("Command8"));
    // Writing the state shows 7 at once. The next tick rewrites the display from DATAMIN, which
    // still holds 42.
    c.form->timeCircuits().state().setValue(Row::Destination, Field::Minute, QStringLiteral("7"));
    QCOMPARE(c.value(QStringLiteral("MorphDisplay12")), QStringLiteral("7"));
    c.advance(1000);
    QCOMPARE(c.value(QStringLiteral("MorphDisplay12")), QStringLiteral("42"));
}

// QTEST_MAIN builds a QApplication here, which the tests need to show, focus and grab the window.
QTEST_MAIN(ClockKeypadTest)
#include "clockkeypadtest.moc"
