#pragma once

#include "timecircuits/circuitscontext.h"

#include <QString>
#include <array>

class CircuitRows;
class LampPicture;
class QLineEdit;
class QPushButton;
class QWidget;

// The keypad, the entry field and the enter button: the user keys in MMDDYYYYHHMM, an
// impossible field wipes the entry, and enter shows it on the destination row.
class DestinationKeypad
{
public:
    static constexpr int kKeys = 10;

    DestinationKeypad(QWidget *dashboard, const CircuitRows &rows, const CircuitsContext &context);

    void keyClick(int index); // letter_Click
    void enter();             // Command8_Click
    void copyTick();          // Timer8
    void checkTick();         // Timer9, after it has shown the colon lamps
    void showKeys();          // the status tick makes the keypad visible each second
    void clearDestination();  // start-up empties the five destination fields

    const QLineEdit *entry() const { return entry_; }          // AlarmSetting
    const QLineEdit *destinationMinute() const { return minute_; } // DATAMIN

private:
    void switchToCircuits();

    const CircuitRows &rows_;
    CircuitsContext context_;
    QLineEdit *entry_ = nullptr; // AlarmSetting: the digits typed so far, 12 when complete
    QLineEdit *copy_ = nullptr;  // FFF: the entry as the last copy tick saw it
    QLineEdit *month_ = nullptr; // DATAMONTH .. DATAMIN: the destination entered last
    QLineEdit *day_ = nullptr;
    QLineEdit *year_ = nullptr;
    QLineEdit *hour_ = nullptr;
    QLineEdit *minute_ = nullptr;
    std::array<QPushButton *, kKeys> keys_{}; // letter(0) .. letter(9)
    LampPicture *entryLamp_ = nullptr;        // Picture5
    // Timer8 and Timer9 fall due in the same moment; the check reads the copy made one
    // tick earlier. copies_[n % 2] is the copy of copy tick n.
    std::array<QString, 2> copies_;
    int copyTicks_ = 0;
    int checkTicks_ = 0;
};
