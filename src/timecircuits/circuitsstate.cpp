/*
 * Holds the time circuits' values and emits a change signal from each setter only when the stored
 * value actually differs, so repeated writes stay silent.
 */
#include "timecircuits/circuitsstate.h"

#include <algorithm>
#include <limits>

void CircuitsState::setAlarmSetting(const QString &text)
{
    if (alarmSetting_ == text)
        return;
    alarmSetting_ = text;
    Q_EMIT alarmSettingChanged(alarmSetting_);
}

void CircuitsState::setCheckCopy(const QString &text)
{
    if (checkCopy_ == text)
        return;
    checkCopy_ = text;
    Q_EMIT checkCopyChanged(checkCopy_);
}

void CircuitsState::setDestination(const TimeCircuitRules::Destination &destination)
{
    if (destination_ == destination)
        return;
    destination_ = destination;
    Q_EMIT destinationChanged();
}

void CircuitsState::setSpeedCounter(int speed)
{
    // Clamping before narrowing keeps the cast from wrapping: 40000 becomes 32767 and -40000
    // becomes -32768.
    const auto counter = qint16(std::clamp<int>(speed, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
    if (speedCounter_ == counter)
        return;
    speedCounter_ = counter;
    Q_EMIT speedCounterChanged(speedCounter_);
}

void CircuitsState::setPresentMonth(int month)
{
    if (presentMonth_ == month)
        return;
    presentMonth_ = month;
    Q_EMIT presentMonthChanged(presentMonth_);
}

void CircuitsState::setMonth(Row row, const QString &name)
{
    // A reference, so the write below lands in the array itself.
    QString &month = months_[int(row)];
    if (month == name)
        return;
    month = name;
    Q_EMIT monthChanged(row, month);
}

void CircuitsState::setValue(Row row, Field field, const QString &value)
{
    QString &current = values_[int(row)][int(field)];
    if (current == value)
        return;
    current = value;
    Q_EMIT valueChanged(row, field, current);
}

void CircuitsState::copyValues(Row from, Row to)
{
    // Goes through setValue, so only the fields that differ emit valueChanged.
    for (int f = 0; f < kFields; ++f)
        setValue(to, Field(f), value(from, Field(f)));
}
