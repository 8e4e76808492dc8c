#include "timecircuits/destinationkeypad.h"

#include "platform/mediaplayer.h"
#include "platform/programfolder.h"
#include "timecircuits/circuitsstate.h"
#include "timecircuits/keypadview.h"
#include "timecircuits/timecircuitrules.h"

using Row = CircuitsState::Row;
using Field = CircuitsState::Field;

DestinationKeypad::DestinationKeypad(CircuitsState &state, KeypadView &view, MediaPlayer &jukeboxPlayer, MediaPlayer &circuitsPlayer)
    : state_(state), view_(view), jukeboxPlayer_(jukeboxPlayer), circuitsPlayer_(circuitsPlayer)
{
}

QString DestinationKeypad::keyCaption(int index)
{
    Q_ASSERT(index >= 0 && index < kKeys);
    return QString::number((index + 1) % kKeys);
}

void DestinationKeypad::keyClick(int index)
{
    const QString caption = keyCaption(index);
    view_.showCircuits();
    state_.setAlarmSetting(state_.alarmSetting() + caption);
    view_.focusEntry();
    jukeboxPlayer_.setEnabled(false);
    circuitsPlayer_.stop();
    circuitsPlayer_.setUrl(ProgramFolder::file(QStringLiteral("\\") + caption + QStringLiteral(".wav")));
    circuitsPlayer_.play();
}

void DestinationKeypad::copyTick()
{
    if (state_.alarmSetting().size() > TimeCircuitRules::kEntryLength)
        state_.setAlarmSetting(QString());
    state_.setCheckCopy(state_.alarmSetting());
    copies_[++copyTicks_ % 2] = state_.checkCopy();
}

void DestinationKeypad::checkTick()
{
    if (state_.alarmSetting().isEmpty() || state_.alarmSetting() == QLatin1String("ERROR"))
        view_.setEntryLampShown(false);
    // The copy of the tick before this one, whether this moment's copy tick ran first or not:
    // a wrong digit stays one to two seconds.
    ++checkTicks_;
    if (!TimeCircuitRules::withinRange(copies_[(checkTicks_ - 1) % 2])) {
        state_.setAlarmSetting(QString());
        copies_.fill(QString()); // what they held is gone from the entry
    }
}

void DestinationKeypad::enter()
{
    // Enter works on the last copy, so a key pressed within the last second may be missing.
    if (!state_.alarmSetting().isEmpty())
        state_.setDestination(TimeCircuitRules::split(state_.checkCopy()));
    const TimeCircuitRules::Destination &d = state_.destination();
    state_.setValue(Row::Destination, Field::Day, d.day);
    state_.setValue(Row::Destination, Field::Year, d.year);
    state_.setValue(Row::Destination, Field::Hour, d.hour);
    state_.setValue(Row::Destination, Field::Minute, d.minute);
    if (const auto name = TimeCircuitRules::monthName(d.month, TimeCircuitRules::MonthText::Destination))
        state_.setMonth(Row::Destination, *name);
    view_.setEntryLampShown(!state_.alarmSetting().isEmpty());
    circuitsPlayer_.stop();
}

void DestinationKeypad::clearDestination() { state_.setDestination({}); }
