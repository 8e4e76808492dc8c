#include "timecircuits/timecircuits.h"

#include "platform/timertable.h"
#include "timecircuits/circuitrows.h"
#include "timecircuits/destinationkeypad.h"
#include "timecircuits/presentclock.h"
#include "timecircuits/timetravel.h"

TimeCircuits::TimeCircuits(QWidget *dashboard, const CircuitsContext &context)
    : rows_(std::make_unique<CircuitRows>(dashboard)),
      keypad_(std::make_unique<DestinationKeypad>(dashboard, *rows_, context)),
      clock_(std::make_unique<PresentClock>(dashboard, *rows_, keypad_->destinationMinute(), context)),
      travel_(std::make_unique<TimeTravel>(dashboard, *rows_, keypad_->entry(), context))
{
}

TimeCircuits::~TimeCircuits() = default;

void TimeCircuits::attachTimers(TimerTable &timers)
{
    timers.setHandler(QStringLiteral("Timer1"), [this] { clock_->tick(); });
    timers.setHandler(QStringLiteral("Timer2"), [this] { clock_->monthTick(); });
    timers.setHandler(QStringLiteral("Timer3"), [this] { clock_->mirror(); });
    timers.setHandler(QStringLiteral("Timer4"), [this] { travel_->countUpTick(); });
    timers.setHandler(QStringLiteral("Timer5"), [this] { travel_->arrivalWatch(); });
    timers.setHandler(QStringLiteral("Timer6"), [this] { travel_->countDownTick(); });
    timers.setHandler(QStringLiteral("Timer8"), [this] { keypad_->copyTick(); });
    timers.setHandler(QStringLiteral("Timer9"), [this] {
        clock_->colonTick();
        keypad_->checkTick();
    });
}

void TimeCircuits::showKeypad() { keypad_->showKeys(); }

void TimeCircuits::resetSpeedCounter() { travel_->resetCounter(); }

void TimeCircuits::clearDestination() { keypad_->clearDestination(); }
