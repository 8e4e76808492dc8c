/*
 * Runs a trip as a chain of timers that switch each other on and off. travelClick asks for
 * confirmation and calls start. start resets the speed and enables Timer1 to Timer5, leaving
 * Timer6 off. Timer4 counts the speed up. At 88, Timer5 stops Timer4, starts Timer6 and calls
 * arrive, which freezes the clock and copies the destination into the present row. Timer6 counts
 * the speed down, and at 0 it stops Timer4 and Timer5 and restarts the clock's Timer1.
 */
#include "timecircuits/timetravel.h"

#include "platform/dialogs.h"
#include "platform/mediaplayer.h"
#include "platform/programfolder.h"
#include "platform/timertable.h"
#include "timecircuits/circuitsstate.h"
#include "timecircuits/travelview.h"

#include <algorithm>
#include <limits>

using Row = CircuitsState::Row;

TimeTravel::TimeTravel(CircuitsState &state, TravelView &view, TimerTable &timers, const CircuitTimers::Ids &ids,
                       MediaPlayer &circuitsPlayer, Dialogs &dialogs)
    : state_(state), view_(view), timers_(timers), ids_(ids), circuitsPlayer_(circuitsPlayer), dialogs_(dialogs)
{
}

bool TimeTravel::entryComplete() const
{
    // A trip needs all twelve keypad characters. A shorter or longer entry makes travelClick and
    // start do nothing.
    return state_.alarmSetting().size() == TimeCircuitRules::kEntryLength;
}

void TimeTravel::setTimers(std::initializer_list<TimerTable::Handle> timers, bool on) const
{
    for (TimerTable::Handle timer : timers)
        timers_.setEnabled(timer, on);
}

void TimeTravel::travelClick()
{
    // The key sound stops and the album art hides on every click, even when the entry is
    // incomplete.
    circuitsPlayer_.stop();
    view_.hideAlbumArt();
    if (!entryComplete())
        return;
    const QString title = QStringLiteral("Confirm");
    // Any answer other than Yes, including a closed dialog, shows the cancellation and starts
    // nothing.
    if (dialogs_.message(QStringLiteral("Do you want to Time Travel ?"), title, Dialogs::Icon::Warning,
                         Dialogs::Buttons::YesNo)
        != Dialogs::Answer::Yes) {
        dialogs_.message(QStringLiteral("Action canceled"), title, Dialogs::Icon::Information, Dialogs::Buttons::Ok);
        return;
    }
    start();
    circuitsPlayer_.setUrl(ProgramFolder::file(QStringLiteral("\\delacc.mp3")));
    circuitsPlayer_.play();
}

void TimeTravel::start()
{
    // This is checked again because start is also reachable on its own, not only through
    // travelClick.
    if (!entryComplete())
        return;
    state_.setSpeedCounter(0);
    // Until the arrival the clock, its month and the mirror keep running on real time.
    setTimers({ids_.timer3, ids_.timer2, ids_.timer1, ids_.timer4, ids_.timer5}, true);
    setTimers({ids_.timer6}, false);
}

void TimeTravel::countUpTick()
{
    // The watch stops the count at 88 long before the 16-bit counter could overflow.
    const qint16 counter = state_.speedCounter();
    // The count stays at qint16's maximum instead of wrapping to a negative speed.
    if (counter < std::numeric_limits<qint16>::max())
        state_.setSpeedCounter(counter + 1);
    view_.showSpeed(state_.speedCounter());
}

void TimeTravel::arrivalWatch()
{
    // This fires from 88 on. The present month takes the destination month before arrive copies
    // the other fields.
    if (state_.speedCounter() > kArrivalSpeed - 1) {
        setTimers({ids_.timer4}, false);
        state_.setMonth(Row::Present, state_.month(Row::Destination));
        setTimers({ids_.timer6}, true); // a running count-down keeps its interval
    }
    // arrive runs only at exactly 88. A speed that passes 88 between two watch ticks still hands
    // over to the count-down, but the present fields are not copied.
    if (state_.speedCounter() == kArrivalSpeed)
        arrive();
}

void TimeTravel::arrive()
{
    setTimers({ids_.timer3}, false);
    setTimers({ids_.timer1}, false);
    state_.copyValues(Row::Destination, Row::Present);
}

void TimeTravel::countDownTick()
{
    // std::max keeps the counter at 0 when a tick comes after it has reached 0.
    state_.setSpeedCounter(std::max(0, state_.speedCounter() - 1));
    if (state_.speedCounter() == 0) {
        setTimers({ids_.timer5}, false);
        setTimers({ids_.timer4}, false);
        setTimers({ids_.timer1}, true);
    }
    view_.showSpeed(state_.speedCounter());
}
