#include "timecircuits/presentclock.h"

#include "controls/morphdisplay/morphdisplay.h"
#include "platform/clock.h"
#include "platform/timertable.h"
#include "timecircuits/circuitrows.h"
#include "timecircuits/lamppicture.h"
#include "timecircuits/timecircuitrules.h"

#include <QLabel>
#include <QLineEdit>

using Row = CircuitRows::Row;
using Field = CircuitRows::Field;

PresentClock::PresentClock(QWidget *dashboard, const CircuitRows &rows, const QLineEdit *destinationMinute,
                           const CircuitsContext &context)
    : rows_(rows), destinationMinute_(destinationMinute), context_(context),
      hour_(hiddenTextBox(dashboard, "Text4")), minute_(hiddenTextBox(dashboard, "Text5")),
      year_(hiddenTextBox(dashboard, "Text6")), day_(hiddenTextBox(dashboard, "Text7")),
      month_(hiddenTextBox(dashboard, "Text8"))
{
}

void PresentClock::tick()
{
    const QDateTime now = context_.clock->now();
    hour_->setText(QString::number(now.time().hour()));
    minute_->setText(QString::number(now.time().minute()));
    year_->setText(QString::number(now.date().year()));
    day_->setText(QString::number(now.date().day()));
    month_->setText(QString::number(now.date().month()));

    rows_.display(Row::Present, Field::Hour)->setValue(hour_->text());
    rows_.display(Row::Present, Field::Minute)->setValue(minute_->text());
    rows_.display(Row::Present, Field::Year)->setValue(year_->text());
    rows_.display(Row::Present, Field::Day)->setValue(day_->text());
    rows_.display(Row::Destination, Field::Minute)->setValue(destinationMinute_->text());
}

void PresentClock::monthTick()
{
    // While a trip has stopped the clock, the middle row keeps the destination's month.
    if (!context_.timers->isEnabled(QStringLiteral("Timer1")))
        return;
    if (const auto name = TimeCircuitRules::monthName(month_->text(), TimeCircuitRules::MonthText::Present))
        rows_.month(Row::Present)->setText(*name);
}

void PresentClock::mirror()
{
    rows_.month(Row::LastDeparted)->setText(rows_.month(Row::Present)->text());
    rows_.copyValues(Row::Present, Row::LastDeparted);
}

void PresentClock::colonTick()
{
    // Every second tick of Timer9 falls in the same moment as Timer10's, whose hiding must
    // win whichever of the two Qt runs first; showing only on the ticks between keeps the
    // colons lit for one second in two.
    if (++colonTicks_ % 2 == 0)
        return;
    for (Row row : {Row::Destination, Row::Present, Row::LastDeparted})
        rows_.colonLamp(row)->show();
}
