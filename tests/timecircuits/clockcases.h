#pragma once

#include <QDateTime>
#include <QTest>

// Half a minute past, so a tick neither side of the minute changes what is shown.
inline QDateTime at(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, 30));
}

// The present row for a clock reading: day|year|hour|minute without leading zeros, and the month.
inline void addPresentRowCases()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("row"); // day|year|hour|minute
    QTest::addColumn<QString>("month");
    QTest::newRow("five past nine") << at(2026, 3, 7, 9, 5) << "7|2026|9|5" << "MAR";
    QTest::newRow("half past midnight") << at(2027, 1, 31, 0, 30) << "31|2027|0|30" << "JAN";
    QTest::newRow("last minute of the year") << at(1999, 12, 31, 23, 59) << "31|1999|23|59" << "DEC";
}
