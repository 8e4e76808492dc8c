#pragma once

#include "jukebox/fakeplayer.h"
#include "platform/clock.h"
#include "platform/timertable.h"
#include "platform/virtualtimerrunner.h"
#include "scripteddialogs.h"
#include "timecircuits/circuittimers.h"
#include "timecircuits/circuitsstate.h"
#include "timecircuits/clockview.h"
#include "timecircuits/destinationkeypad.h"
#include "timecircuits/keypadview.h"
#include "timecircuits/presentclock.h"
#include "timecircuits/timetravel.h"
#include "timecircuits/travelview.h"

#include <QList>

// Records what the controllers ask of the panel.
class FakeCircuitsView : public KeypadView, public TravelView, public ClockView
{
public:
    int circuitsShown = 0;
    int entryFocused = 0;
    bool entryLamp = false;
    QList<int> speeds; // every number written to the speed display
    int albumArtHidden = 0;
    bool colonLamps = false;

    void showCircuits() override { ++circuitsShown; }
    void focusEntry() override { ++entryFocused; }
    void setEntryLampShown(bool shown) override { entryLamp = shown; }
    void showSpeed(qint16 speed) override { speeds << speed; }
    void hideAlbumArt() override { ++albumArtHidden; }
    void setColonLampsShown(bool shown) override { colonLamps = shown; }
};

class FixedClock : public Clock
{
public:
    QDateTime time;
    QDateTime now() const override { return time; }
};

// The three controllers over one state, a fake view, fake players and the circuits' timers
// on the virtual clock, as the main window sets them up after start-up: the clock's timers
// running, the trip's stopped, the keypad's running since creation.
struct ControllerRig
{
    explicit ControllerRig(const QDateTime &time = QDateTime(QDate(2026, 5, 1), QTime(12, 0, 30)));

    void advance(int ms) { runner.advance(ms); }
    void keys(const QString &digits); // presses the keypad's keys
    bool timer(const char *name) const { return timers.isEnabled(QString::fromLatin1(name)); }
    QString row(CircuitsState::Row row) const; // day|year|hour|minute

    VirtualTimerRunner runner;
    TimerTable timers{runner};
    CircuitTimers::Ids ids = addTimers(timers);
    CircuitsState state;
    FakeCircuitsView view;
    FakePlayer jukeboxPlayer;
    FakePlayer circuitsPlayer;
    ScriptedDialogs dialogs;
    FixedClock clock;
    DestinationKeypad keypad{state, view, jukeboxPlayer, circuitsPlayer};
    PresentClock presentClock{state, view, timers, ids.timer1, clock};
    TimeTravel travel{state, view, timers, ids, circuitsPlayer, dialogs};

private:
    static CircuitTimers::Ids addTimers(TimerTable &timers);
};
