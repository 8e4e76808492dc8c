/*
 * Turns keypad and clock text into what the time circuits show and checks a keypad entry.
 * monthName maps a month number to a three-letter name, and the number must be in the form its
 * caller writes. split cuts the twelve-character entry into five fields by fixed position.
 * withinRange parses each field with leadingNumber, so a field that starts with junk counts as 0
 * and passes.
 */
#include "timecircuits/timecircuitrules.h"

#include <QStringList>
#include <cmath>

namespace TimeCircuitRules {

namespace {

const char *const kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

std::optional<QString> monthName(const QString &month, MonthText text)
{
    if (month.isEmpty())
        return QString();
    for (int m = 1; m <= 12; ++m) {
        // Present matches "1" to "12" and Destination matches "01" to "12". So "1" gives "JAN" for
        // the clock, but it gives no value for the keypad.
        const QString number = text == MonthText::Present ? QString::number(m)
                                                           : QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
        if (month == number)
            return QString::fromLatin1(kMonths[m - 1]);
    }
    return std::nullopt;
}

double leadingNumber(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // The parse stops at the first character it cannot take, so " -3.5e2x" reads as -350.
    while (i < n && text[i].isSpace())
        ++i;
    double sign = 1;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        sign = text[i] == u'-' ? -1 : 1;
        ++i;
    }
    double value = 0;
    bool anyDigit = false;
    for (; i < n && isDigit(text[i]); ++i, anyDigit = true)
        value = value * 10 + text[i].digitValue();
    if (i < n && text[i] == u'.') {
        double scale = 0.1;
        for (++i; i < n && isDigit(text[i]); ++i, scale /= 10, anyDigit = true)
            value += text[i].digitValue() * scale;
    }
    // A sign or point with no digits, such as "+." or "e5", counts as no number and gives 0.
    if (!anyDigit)
        return 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        int expSign = 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-')) {
            expSign = text[j] == u'-' ? -1 : 1;
            ++j;
        }
        int exponent = 0;
        bool expDigits = false;
        // The digit loop stops once the exponent reaches 1000, so a long run of exponent digits
        // cannot overflow the int.
        for (; j < n && isDigit(text[j]) && exponent < 1000; ++j, expDigits = true)
            exponent = exponent * 10 + text[j].digitValue();
        if (expDigits)
            value *= std::pow(10.0, expSign * exponent);
    }
    return sign * value;
}

Destination split(const QString &entry)
{
    // QString::mid gives an empty string past the end, so "0715" splits into "07", "15" and three
    // empty fields.
    return {entry.mid(0, 2), entry.mid(2, 2), entry.mid(4, 4), entry.mid(8, 2), entry.mid(10, 2)};
}

bool withinRange(const QString &entry)
{
    const Destination d = split(entry);
    // Empty fields read as 0 and negative ones are never refused, so "13" fails on its month while
    // "1" passes.
    return leadingNumber(d.month) <= 12 && leadingNumber(d.day) <= 31 && leadingNumber(d.year) <= 9999
           && leadingNumber(d.hour) <= 23 && leadingNumber(d.minute) <= 59;
}

} // namespace TimeCircuitRules
