#pragma once

#include "timecircuits/timecircuitrules.h"

#include <QObject>
#include <QString>
#include <array>

// The values of the time circuits: the keypad's entry and destination fields, the speed
// counter, the present clock's month and what each row of read-outs shows. The panel's
// widgets only show these; the controllers read and write them here. Setters return early
// when nothing changes, so a follower redraws only what changed.
class CircuitsState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString AlarmSetting READ alarmSetting WRITE setAlarmSetting NOTIFY alarmSettingChanged)
    Q_PROPERTY(QString FFF READ checkCopy WRITE setCheckCopy NOTIFY checkCopyChanged)
    Q_PROPERTY(QString DATAMONTH READ dataMonth NOTIFY destinationChanged)
    Q_PROPERTY(QString DATADAY READ dataDay NOTIFY destinationChanged)
    Q_PROPERTY(QString DATAYEAR READ dataYear NOTIFY destinationChanged)
    Q_PROPERTY(QString DATAHOUR READ dataHour NOTIFY destinationChanged)
    Q_PROPERTY(QString DATAMIN READ dataMin NOTIFY destinationChanged)
    Q_PROPERTY(int speedCounter READ speedCounter WRITE setSpeedCounter NOTIFY speedCounterChanged)
    Q_PROPERTY(int Text8 READ presentMonth WRITE setPresentMonth NOTIFY presentMonthChanged)

public:
    enum class Row { Destination, Present, LastDeparted };
    Q_ENUM(Row)
    enum class Field { Day, Year, Hour, Minute };
    Q_ENUM(Field)
    static constexpr int kRows = 3;
    static constexpr int kFields = 4;

    using QObject::QObject;

    // The digits typed so far, 12 when complete; the user may type anything into it.
    const QString &alarmSetting() const { return alarmSetting_; }
    void setAlarmSetting(const QString &text);

    // The entry as the last copy tick saw it; enter reads this, not the entry.
    const QString &checkCopy() const { return checkCopy_; }
    void setCheckCopy(const QString &text);

    // The destination entered last; empty from start-up until the first enter.
    const TimeCircuitRules::Destination &destination() const { return destination_; }
    const QString &dataMonth() const { return destination_.month; }
    const QString &dataDay() const { return destination_.day; }
    const QString &dataYear() const { return destination_.year; }
    const QString &dataHour() const { return destination_.hour; }
    const QString &dataMin() const { return destination_.minute; }
    void setDestination(const TimeCircuitRules::Destination &destination);

    // The trip's speed, 0..88; a 16-bit counter.
    qint16 speedCounter() const { return speedCounter_; }
    void setSpeedCounter(int speed);

    // The month number the present clock read last, 1..12; 0 before its first tick.
    int presentMonth() const { return presentMonth_; }
    void setPresentMonth(int month);

    // What a row's month label and its four displays show.
    const QString &month(Row row) const { return months_[int(row)]; }
    void setMonth(Row row, const QString &name);
    const QString &value(Row row, Field field) const { return values_[int(row)][int(field)]; }
    void setValue(Row row, Field field, const QString &value);
    // The four values of one row into another; the month stays.
    void copyValues(Row from, Row to);

Q_SIGNALS:
    void alarmSettingChanged(const QString &text);
    void checkCopyChanged(const QString &text);
    void destinationChanged();
    void speedCounterChanged(int speed);
    void presentMonthChanged(int month);
    void monthChanged(CircuitsState::Row row, const QString &name);
    void valueChanged(CircuitsState::Row row, CircuitsState::Field field, const QString &value);

private:
    QString alarmSetting_;
    QString checkCopy_;
    TimeCircuitRules::Destination destination_;
    qint16 speedCounter_ = 0;
    int presentMonth_ = 0;
    std::array<QString, kRows> months_;
    std::array<std::array<QString, kFields>, kRows> values_;
};
