#pragma once

#include <QString>
#include <array>

class LampPicture;
class MorphDisplay;
class QLabel;
class QLineEdit;
class QWidget;

// The three rows of read-outs over the dashboard: month label, day, year, hour and minute
// displays and the colon lamp of each.
class CircuitRows
{
public:
    enum class Row { Destination, Present, LastDeparted };
    enum class Field { Day, Year, Hour, Minute };
    static constexpr int kRows = 3;
    static constexpr int kFields = 4;

    // Places every control on `dashboard`; the displays start hidden (start-up shows them),
    // the colon lamps too.
    explicit CircuitRows(QWidget *dashboard);

    MorphDisplay *display(Row row, Field field) const { return displays_[int(row)][int(field)]; }
    QLabel *month(Row row) const { return months_[int(row)]; }
    LampPicture *colonLamp(Row row) const { return lamps_[int(row)]; }

    // Copies the four display values of one row into another; the month stays.
    void copyValues(Row from, Row to) const;

private:
    std::array<std::array<MorphDisplay *, kFields>, kRows> displays_{};
    std::array<QLabel *, kRows> months_{};
    std::array<LampPicture *, kRows> lamps_{};
};

// A hidden text box that carries a value between handlers.
QLineEdit *hiddenTextBox(QWidget *parent, const char *name);
