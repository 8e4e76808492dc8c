#include "timecircuits/presentclock.h"

#include "platform/clock.h"
#include "platform/timertable.h"
#include "timecircuits/circuitsstate.h"
#include "timecircuits/clockview.h"
#include "timecircuits/timecircuitrules.h"

using Row = CircuitsState::Row;
using Field = CircuitsState::Field;

PresentClock::PresentClock(CircuitsState &state, ClockView &view, const TimerTable &timers,
                           TimerTable::Handle timer1, const Clock &clock)
    : state_(state), view_(view), timers_(timers), timer1_(timer1), clock_(clock)
{
}

namespace {

// What the clock's tick writes, to tell whether a tick changed anything.
QStringList clockFields(const CircuitsState &state)
{
    return {QString::number(state.presentMonth()),        state.value(Row::Present, Field::Hour),
            state.value(Row::Present, Field::Minute),      state.value(Row::Present, Field::Year),
            state.value(Row::Present, Field::Day),         state.value(Row::Destination, Field::Minute)};
}

} // namespace

bool PresentClock::tick()
{
    const QStringList before = clockFields(state_);
    // One reading for all five fields, shown without leading zeros.
    const QDateTime now = clock_.now();
    state_.setPresentMonth(now.date().month());
    state_.setValue(Row::Present, Field::Hour, QString::number(now.time().hour()));
    state_.setValue(Row::Present, Field::Minute, QString::number(now.time().minute()));
    state_.setValue(Row::Present, Field::Year, QString::number(now.date().year()));
    state_.setValue(Row::Present, Field::Day, QString::number(now.date().day()));
    state_.setValue(Row::Destination, Field::Minute, state_.dataMin());
    return clockFields(state_) != before;
}

void PresentClock::monthTick()
{
    // While a trip has stopped the clock, the middle row keeps the destination's month.
    if (!timers_.isEnabled(timer1_) || state_.presentMonth() == 0)
        return;
    const QString month = QString::number(state_.presentMonth());
    if (const auto name = TimeCircuitRules::monthName(month, TimeCircuitRules::MonthText::Present))
        state_.setMonth(Row::Present, *name);
}

bool PresentClock::mirror()
{
    bool same = state_.month(Row::LastDeparted) == state_.month(Row::Present);
    for (int f = 0; f < CircuitsState::kFields && same; ++f)
        same = state_.value(Row::LastDeparted, Field(f)) == state_.value(Row::Present, Field(f));
    if (same)
        return false;
    state_.setMonth(Row::LastDeparted, state_.month(Row::Present));
    state_.copyValues(Row::Present, Row::LastDeparted);
    return true;
}

void PresentClock::colonTick()
{
    // Every second tick of Timer9 falls in the same moment as Timer10's, whose hiding must
    // win whichever of the two runs first; showing only on the ticks between keeps the
    // colons lit for one second in two.
    if (++colonTicks_ % 2 == 0)
        return;
    view_.setColonLampsShown(true);
}

void PresentClock::colonHideTick() { view_.setColonLampsShown(false); }
