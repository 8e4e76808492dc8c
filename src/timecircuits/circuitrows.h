#pragma once

#include "timecircuits/circuitsstate.h"

#include <array>

class LampPicture;
class MorphDisplay;
class QLabel;
class QWidget;

// The three rows of read-outs over the dashboard: month label, day, year, hour and minute
// displays and the colon lamp of each.
class CircuitRows
{
public:
    using Row = CircuitsState::Row;
    using Field = CircuitsState::Field;
    static constexpr int kRows = CircuitsState::kRows;
    static constexpr int kFields = CircuitsState::kFields;

    // Places every control on `dashboard`; the displays start hidden (start-up shows them),
    // the colon lamps too.
    explicit CircuitRows(QWidget *dashboard);

    MorphDisplay *display(Row row, Field field) const { return displays_[int(row)][int(field)]; }
    QLabel *month(Row row) const { return months_[int(row)]; }
    LampPicture *colonLamp(Row row) const { return lamps_[int(row)]; }

    // The twelve displays shown, as start-up does.
    void showDisplays() const;

private:
    std::array<std::array<MorphDisplay *, kFields>, kRows> displays_{};
    std::array<QLabel *, kRows> months_{};
    std::array<LampPicture *, kRows> lamps_{};
};
