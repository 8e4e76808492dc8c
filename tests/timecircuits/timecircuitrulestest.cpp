/*
 * Table tests for the pure functions of TimeCircuitRules, run without an application object. They
 * cover the month name given to each row, the number read from the start of a piece of text, the
 * range check on a partial or whole entry, and the split of an entry into its fields. Each data
 * row pairs an input with the result the function is expected to give, so a new case needs only a
 * new row.
 */
#include "timecircuits/timecircuitrules.h"

#include <QTest>

using namespace TimeCircuitRules;

class TimeCircuitRulesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void monthNames_data();
    void monthNames();
    void leadingNumbers_data();
    void leadingNumbers();
    void entryChecks_data();
    void entryChecks();
    void splitting();
};

void TimeCircuitRulesTest::monthNames_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<bool>("destination");
    QTest::addColumn<bool>("named");
    QTest::addColumn<QString>("name");
    // Present months are named from the unpadded numbers 1 to 12; padded "01" gets no name on that
    // row.
    QTest::newRow("present 1") << "1" << false << true << "JAN";
    QTest::newRow("present 9") << "9" << false << true << "SEP";
    QTest::newRow("present 12") << "12" << false << true << "DEC";
    QTest::newRow("present 01 has no name") << "01" << false << false << "";
    // Destination months are named only from the two-digit forms "01" to "12"; "1", "00" and "13"
    // get no name.
    QTest::newRow("destination 01") << "01" << true << true << "JAN";
    QTest::newRow("destination 10") << "10" << true << true << "OCT";
    QTest::newRow("destination 1 has no name") << "1" << true << false << "";
    QTest::newRow("destination 00") << "00" << true << false << "";
    QTest::newRow("destination 13") << "13" << true << false << "";
    QTest::newRow("letters") << "ab" << true << false << "";
    // An empty month is named with empty text on both rows rather than getting no name.
    QTest::newRow("empty present") << "" << false << true << "";
    QTest::newRow("empty destination") << "" << true << true << "";
}

void TimeCircuitRulesTest::monthNames()
{
    QFETCH(QString, month);
    QFETCH(bool, destination);
    QFETCH(bool, named);
    QFETCH(QString, name);
    const auto got = monthName(month, destination ? MonthText::Destination : MonthText::Present);
    QCOMPARE(got.has_value(), named);
    if (named)
        QCOMPARE(*got, name);
}

void TimeCircuitRulesTest::leadingNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    // The expected values follow the usual reading of a floating-point number from the start of
    // the text: leading blanks are skipped, a sign, a fraction and an exponent are taken, and
    // reading stops at the first character that does not fit.
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("digits") << "1985" << 1985.0;
    QTest::newRow("leading zero") << "07" << 7.0;
    QTest::newRow("letters") << "ab" << 0.0;
    QTest::newRow("digit then letter") << "1a" << 1.0;
    QTest::newRow("blank first") << " 5" << 5.0;
    QTest::newRow("negative") << "-9" << -9.0;
    QTest::newRow("fraction") << "2.5" << 2.5;
    QTest::newRow("exponent") << "1e30" << 1e30;
    QTest::newRow("negative exponent") << "1e-9" << 1e-9;
    QTest::newRow("signed capital exponent") << "2E+3" << 2000.0;
    // An exponent marker with no digits after it is dropped, so "1e-" and "1e" both read as the
    // mantissa alone.
    QTest::newRow("exponent sign without digits") << "1e-" << 1.0;
    QTest::newRow("bare e") << "1e" << 1.0;
    QTest::newRow("sign alone") << "-" << 0.0;
}

void TimeCircuitRulesTest::leadingNumbers()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    QCOMPARE(leadingNumber(text), number);
}

void TimeCircuitRulesTest::entryChecks_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("passes");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("first month digit 2") << "2" << true;
    // A first month digit of 2 passes on its own, but once the second digit arrives, month 20
    // fails.
    QTest::newRow("month 20") << "20" << false;
    QTest::newRow("month 13") << "13" << false;
    QTest::newRow("month 12 day 31") << "1231" << true;
    QTest::newRow("day 32") << "0132" << false;
    QTest::newRow("month and day 00") << "0000" << true;
    // Day 31 passes in February: the rows expect the day to be checked against 31 alone, not
    // against the month.
    QTest::newRow("day 31 in February") << "0231" << true;
    QTest::newRow("last minute of 9999") << "123199992359" << true;
    QTest::newRow("hour 24") << "123119852400" << false;
    QTest::newRow("minute 60") << "123119852360" << false;
    QTest::newRow("partial hour 3") << "1231198523" << true;
    QTest::newRow("partial minute 6") << "12311985236" << true;
    // Letters read as 0, so every field of this entry is in range.
    QTest::newRow("letters read as 0") << "ab31abcd23xy" << true;
    // The year "1e99" reads as an exponent number far above any year and fails, while "1e-9" reads
    // as a tiny number and passes.
    QTest::newRow("year exponent") << "01011e9912" << false;
    QTest::newRow("year negative exponent") << "01011e-91200" << true;
    QTest::newRow("thirteen digits") << "1231199923591" << true; // the copy tick's concern
}

void TimeCircuitRulesTest::entryChecks()
{
    QFETCH(QString, entry);
    QFETCH(bool, passes);
    QCOMPARE(withinRange(entry), passes);
}

void TimeCircuitRulesTest::splitting()
{
    // The fields take 2, 2, 4, 2 and 2 characters in order: "10", "26", "1985", "01", "21".
    const Destination full = split(QStringLiteral("102619850121"));
    QCOMPARE(full.month, QStringLiteral("10"));
    QCOMPARE(full.day, QStringLiteral("26"));
    QCOMPARE(full.year, QStringLiteral("1985"));
    QCOMPARE(full.hour, QStringLiteral("01"));
    QCOMPARE(full.minute, QStringLiteral("21"));

    const Destination eleven = split(QStringLiteral("12311999235"));
    QCOMPARE(eleven.minute, QStringLiteral("5"));
    const Destination eight = split(QStringLiteral("01011985"));
    QCOMPARE(eight.year, QStringLiteral("1985"));
    QVERIFY(eight.hour.isEmpty());
    QVERIFY(eight.minute.isEmpty());
    // A short entry fills the fields in order: "123" gives month "12", day "3", and empty fields
    // after it.
    const Destination three = split(QStringLiteral("123"));
    QCOMPARE(three.day, QStringLiteral("3"));
    QVERIFY(three.year.isEmpty());
}

QTEST_APPLESS_MAIN(TimeCircuitRulesTest)
#include "timecircuitrulestest.moc"
