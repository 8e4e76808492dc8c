/*
 * Builds the time circuits on the dashboard around one shared CircuitsState. The panel draws the
 * rows and serves as the view of all three controllers: the keypad, the present clock and the time
 * travel. The panel's buttons are wired to the controllers here. The timers drive the rest once
 * attachTimers hands them to CircuitTimers.
 */
#include "timecircuits/timecircuits.h"

#include "timecircuits/circuittimers.h"
#include "timecircuits/circuitspanel.h"
#include "timecircuits/destinationkeypad.h"
#include "timecircuits/presentclock.h"
#include "timecircuits/timetravel.h"

#include <QPushButton>

TimeCircuits::TimeCircuits(QWidget *dashboard, const CircuitsContext &context)
    : timerIds_(context.timerIds),
      panel_(std::make_unique<CircuitsPanel>(dashboard, state_,
                                             CircuitsPanel::Hooks{context.hideJukeboxPanels, context.hideAlbumArt})),
      keypad_(std::make_unique<DestinationKeypad>(state_, *panel_, *context.jukeboxPlayer, *context.circuitsPlayer)),
      clock_(std::make_unique<PresentClock>(state_, *panel_, *context.timers, context.timerIds.timer1,
                                            *context.clock)),
      travel_(std::make_unique<TimeTravel>(state_, *panel_, *context.timers, context.timerIds, *context.circuitsPlayer,
                                           *context.dialogs))
{
    // The panel is the connections' context: no click reaches a controller once it is gone.
    for (int i = 0; i < CircuitsPanel::kKeys; ++i)
        QObject::connect(panel_->key(i), &QPushButton::clicked, panel_.get(), [this, i] { keypad_->keyClick(i); });
    // The lambdas capture `this`. Tying them to the panel ends each connection when the panel is
    // destroyed, so a late click cannot reach a deleted controller.
    QObject::connect(panel_->enterButton(), &QPushButton::clicked, panel_.get(), [this] { keypad_->enter(); });
    QObject::connect(panel_->travelButton(), &QPushButton::clicked, panel_.get(), [this] { travel_->travelClick(); });
}

TimeCircuits::~TimeCircuits() = default;

// Nothing ticks until this is called: the constructor only builds the parts, and attach connects
// the timer handles to the clock, keypad and travel methods.
void TimeCircuits::attachTimers(TimerTable &timers) { CircuitTimers::attach(timers, timerIds_, *clock_, *keypad_, *travel_); }

void TimeCircuits::showKeypad() { panel_->showKeys(); }

void TimeCircuits::showDisplays() { panel_->showDisplays(); }

void TimeCircuits::resetSpeedCounter() { state_.setSpeedCounter(0); }

// This goes through the keypad, which replaces the stored destination with an empty one.
void TimeCircuits::clearDestination() { keypad_->clearDestination(); }

MorphDisplay *TimeCircuits::speedDisplay() const { return panel_->speedDisplay(); }
