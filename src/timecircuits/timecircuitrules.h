#pragma once

#include <QString>
#include <optional>

// The arithmetic of the time circuits, kept apart from the widgets so it can be tested row
// by row: month names, the keypad entry's range checks and its split into fields.
namespace TimeCircuitRules {

constexpr int kEntryLength = 12; // MMDDYYYYHHMM

// The clock writes its month without a leading zero, the keypad with one.
enum class MonthText { Present, Destination };

// The name a month label shows for `month`: "" for "", "JAN" .. "DEC" for the month
// numbers in the form `text` uses. No value means "leave the caption as it is".
std::optional<QString> monthName(const QString &month, MonthText text);

// The number a text starts with, as the entry checks read it: leading blanks, a sign,
// digits, a fraction and an exponent; 0 when the text does not start with a number.
double leadingNumber(const QString &text);


// The entry's five fields, MMDDYYYYHHMM; a shorter entry gives shorter or empty fields.
struct Destination
{
    QString month;  // 2 characters at most
    QString day;    // 2
    QString year;   // 4
    QString hour;   // 2
    QString minute; // 2

    bool operator==(const Destination &) const = default;
};
Destination split(const QString &entry);

// False when any field read as a number is out of range (month above 12, day above 31,
// year above 9999, hour above 23, minute above 59). There is no lower bound and no
// calendar check, and a partial entry is checked as far as it goes.
bool withinRange(const QString &entry);

} // namespace TimeCircuitRules
