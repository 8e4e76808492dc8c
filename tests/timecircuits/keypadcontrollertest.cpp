/*
 * Tests DestinationKeypad through a ControllerRig whose timers run on virtual time, so advance()
 * reaches each keypad tick exactly. Each key adds a digit to the entry held as the state's
 * alarmSetting and plays a sound named after that digit. Ticks on each whole second copy the entry
 * and check the copy, so a wrong entry is wiped one to two seconds after it is keyed. enter()
 * splits the copied entry into the destination fields and row. keyCaptions needs no rig; each of
 * the other tests builds its own.
 */
#include "controllerrig.h"

#include "platform/programfolder.h"

#include <QSignalSpy>
#include <QTest>

using Row = CircuitsState::Row;

class KeypadControllerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keyCaptions();
    void keyPressGrowsTheEntryAndPlaysItsSound();
    void entryChecks_data();
    void entryChecks();
    void wrongDigitStaysOneToTwoSeconds();
    void enter_data();
    void enter();
    void enterWithAnEmptyEntryKeepsTheDestination();
};

void KeypadControllerTest::keyCaptions()
{
    QString captions;
    // The captions run from key 0 to kKeys-1, so the last key shows 0, not 10.
    for (int i = 0; i < DestinationKeypad::kKeys; ++i)
        captions += DestinationKeypad::keyCaption(i);
    QCOMPARE(captions, QStringLiteral("1234567890"));
}

void KeypadControllerTest::keyPressGrowsTheEntryAndPlaysItsSound()
{
    ControllerRig r;
    r.keys(QStringLiteral("5"));
    QCOMPARE(r.state.alarmSetting(), QStringLiteral("5"));
    QCOMPARE(r.view.circuitsShown, 1);
    QCOMPARE(r.view.entryFocused, 1);
    QVERIFY(!r.jukeboxPlayer.enabled());
    // The sound file is looked up in the program folder by a backslash path made from the key's
    // digit.
    QCOMPARE(r.circuitsPlayer.url(), ProgramFolder::file(QStringLiteral("\\5.wav")));
    QCOMPARE(r.circuitsPlayer.playState(), MediaPlayer::PlayState::Playing);

    // The spy is attached after the first key, so its count of one shows that a single key raises
    // a single change.
    QSignalSpy changes(&r.state, &CircuitsState::alarmSettingChanged);
    r.keys(QStringLiteral("0"));
    QCOMPARE(r.state.alarmSetting(), QStringLiteral("50"));
    QCOMPARE(changes.size(), 1);
    QCOMPARE(r.circuitsPlayer.url(), ProgramFolder::file(QStringLiteral("\\0.wav")));
    QCOMPARE(r.view.entryFocused, 2);
}

void KeypadControllerTest::entryChecks_data()
{
    QTest::addColumn<QString>("entry"); // keyed, or typed when it holds letters
    QTest::addColumn<QString>("afterTwoSeconds");
    QTest::newRow("month 13 is wiped") << "13" << "";
    QTest::newRow("month 2 stays") << "2" << "2";
    QTest::newRow("month and day 00 stay") << "0000" << "0000";
    QTest::newRow("hour 24 is wiped") << "0101198524" << "";
    QTest::newRow("last minute of a year stays") << "123119992359" << "123119992359";
    QTest::newRow("a thirteenth digit empties all") << "1231199923591" << "";
    QTest::newRow("typed letters read as 0") << "12ab" << "12ab";
    QTest::newRow("typed exponent year is wiped") << "01011e99" << "";
}

void KeypadControllerTest::entryChecks()
{
    QFETCH(QString, entry);
    QFETCH(QString, afterTwoSeconds);
    ControllerRig r;
    // At 1500 ms the keying falls between the ticks at 1000 and 2000; the later advance of 2000 ms
    // reaches 3500, past the ticks at 2000 and 3000.
    r.advance(1500); // between two copy ticks
    bool digits = true;
    for (const QChar c : entry)
        digits = digits && c.isDigit();
    // Letters cannot come from the keys, whose captions are all digits, so such entries are set on
    // the state directly.
    if (digits)
        r.keys(entry);
    else
        r.state.setAlarmSetting(entry); // as the entry field hands on what the user types
    QCOMPARE(r.state.alarmSetting(), entry);
    r.advance(2000);
    QCOMPARE(r.state.alarmSetting(), afterTwoSeconds);
}

void KeypadControllerTest::wrongDigitStaysOneToTwoSeconds()
{
    ControllerRig r;
    // Trace: "13" keyed at 1001 ms is copied at 2000 and still shown at 2999, then wiped by the
    // check at 3000. The second part keys "4" at 3999 and another "4" at 4999, and "44" goes at
    // 6000.
    r.advance(1001); // just after a copy and a check
    r.keys(QStringLiteral("13"));
    r.advance(1998);
    QCOMPARE(r.state.alarmSetting(), QStringLiteral("13"));
    r.advance(1);
    QCOMPARE(r.state.alarmSetting(), QString());

    r.advance(999); // just before a copy and a check
    r.keys(QStringLiteral("4"));
    r.advance(1000);
    QCOMPARE(r.state.alarmSetting(), QStringLiteral("4"));
    r.keys(QStringLiteral("4")); // month 44, copied at once, checked a second later
    r.advance(1000);
    QCOMPARE(r.state.alarmSetting(), QStringLiteral("44"));
    r.advance(1);
    QCOMPARE(r.state.alarmSetting(), QString());
}

void KeypadControllerTest::enter_data()
{
    QTest::addColumn<QString>("first");  // keyed, then a second passes
    QTest::addColumn<QString>("last");   // keyed just before enter
    QTest::addColumn<QString>("fields"); // DATAMONTH|DATADAY|DATAYEAR|DATAHOUR|DATAMIN
    QTest::addColumn<QString>("row");    // the destination row, day|year|hour|minute
    QTest::addColumn<QString>("month");  // its month label
    QTest::newRow("twelve digits, a second later") << "123120152359" << "" << "12|31|2015|23|59"
                                                   << "31|2015|23|59" << "DEC";
    QTest::newRow("enter at once after the twelfth") << "12312015235" << "9" << "12|31|2015|23|5"
                                                     << "31|2015|23|5" << "DEC";
    // An eight-digit entry fills month, day and year and leaves hour and minute empty in both the
    // fields and the row.
    QTest::newRow("eight digits") << "01011985" << "" << "01|01|1985||" << "01|1985||" << "JAN";
    // Month 00 passes the checks but has no name, so the destination month label is empty.
    QTest::newRow("month 00 has no name") << "000119850000" << "" << "00|01|1985|00|00" << "01|1985|00|00" << "";
}

void KeypadControllerTest::enter()
{
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, fields);
    QFETCH(QString, row);
    QFETCH(QString, month);
    ControllerRig r;
    r.keys(first);
    // The advance lets a copy tick take in the first part; the last part is keyed with no tick
    // before enter. The second row shows enter using the copy: the minute field is "5" although
    // the entry reads "123120152359".
    r.advance(1000);
    r.keys(last);
    QSignalSpy destination(&r.state, &CircuitsState::destinationChanged);
    r.keypad.enter();

    QStringList got;
    for (const char *name : {"DATAMONTH", "DATADAY", "DATAYEAR", "DATAHOUR", "DATAMIN"})
        got << r.state.property(name).toString();
    QCOMPARE(got.join(u'|'), fields);
    QCOMPARE(destination.size(), 1);
    QCOMPARE(r.row(Row::Destination), row);
    QCOMPARE(r.state.month(Row::Destination), month);
    QVERIFY(r.view.entryLamp);
    QCOMPARE(r.circuitsPlayer.playState(), MediaPlayer::PlayState::Stopped);
    QCOMPARE(r.state.alarmSetting(), first + last); // the entry stays as typed
}

void KeypadControllerTest::enterWithAnEmptyEntryKeepsTheDestination()
{
    ControllerRig r;
    r.keys(QStringLiteral("070419761230"));
    r.advance(1000);
    r.keypad.enter();
    QCOMPARE(r.state.month(Row::Destination), QStringLiteral("JUL"));

    // A thirteenth digit empties the entry, and the check tick turns the lamp off.
    r.keys(QStringLiteral("1"));
    // The lamp is still lit right after the thirteenth key, because the check waits for the next
    // tick.
    QVERIFY(r.view.entryLamp);
    r.advance(1000);
    QCOMPARE(r.state.alarmSetting(), QString());
    QVERIFY(!r.view.entryLamp);

    // Enter shows the fields again over whatever the row held, and leaves the lamp off.
    r.state.setValue(Row::Destination, CircuitsState::Field::Year, QStringLiteral("1"));
    r.keypad.enter();
    QCOMPARE(r.row(Row::Destination), QStringLiteral("04|1976|12|30"));
    QCOMPARE(r.state.dataMonth(), QStringLiteral("07"));
    QVERIFY(!r.view.entryLamp);

    // Clearing the destination also empties the data fields that enter filled.
    r.keypad.clearDestination();
    QCOMPARE(r.state.dataMonth(), QString());
    QCOMPARE(r.state.dataMin(), QString());
}

QTEST_GUILESS_MAIN(KeypadControllerTest)
#include "keypadcontrollertest.moc"
