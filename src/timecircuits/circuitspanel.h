#pragma once

#include "timecircuits/circuitrows.h"
#include "timecircuits/clockview.h"
#include "timecircuits/keypadview.h"
#include "timecircuits/travelview.h"

#include <QObject>
#include <array>
#include <functional>

class CircuitsState;
class CoveredRepaints;
class LampPicture;
class MorphDisplay;
class QLineEdit;
class QPushButton;
class QWidget;

// The time circuits' controls on the dashboard: the three rows, the keypad with its entry
// field, enter button and lamp, the red time-travel button and the speed display. They show
// the state and hand the user's clicks out through the typed pointers below; the panel does
// what the controllers' views ask of the dashboard.
class CircuitsPanel : public QObject, public KeypadView, public TravelView, public ClockView
{
    Q_OBJECT
public:
    // What the time circuits ask of the rest of the dashboard.
    struct Hooks
    {
        std::function<void()> hideJukeboxPanels; // a key press: the panels over the circuits and VOL-/VOL+
        std::function<void()> hideAlbumArt;      // the red button
    };

    static constexpr int kKeys = 10;

    CircuitsPanel(QWidget *dashboard, CircuitsState &state, Hooks hooks);

    QPushButton *key(int index) const { return keys_[index]; } // letter(index)
    QPushButton *enterButton() const { return enter_; }        // Command8
    QPushButton *travelButton() const { return travel_; }      // Command3
    QLineEdit *entry() const { return entry_; }                // AlarmSetting
    MorphDisplay *speedDisplay() const { return speed_; }      // MorphDisplay10
    const CircuitRows &rows() const { return rows_; }

    // The status tick makes the keypad visible each second; nothing here hides it.
    void showKeys();
    // Start-up: the twelve clock displays shown, the speed display hidden.
    void showDisplays();

    void showCircuits() override;
    void focusEntry() override;
    void setEntryLampShown(bool shown) override;
    void showSpeed(qint16 speed) override;
    void hideAlbumArt() override;
    void setColonLampsShown(bool shown) override;

private:
    void followState(CircuitsState &state);

    Hooks hooks_;
    CircuitRows rows_;
    QLineEdit *entry_ = nullptr;
    std::array<QPushButton *, kKeys> keys_{};
    QPushButton *enter_ = nullptr;
    LampPicture *entryLamp_ = nullptr; // Picture5
    std::array<CoveredRepaints *, CircuitRows::kRows> colonCovers_{}; // the colon lamps' repaints under a panel
    MorphDisplay *speed_ = nullptr;
    QPushButton *travel_ = nullptr;
};
