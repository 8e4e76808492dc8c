#include "timecircuits/timetravel.h"

#include "controls/morphdisplay/morphdisplay.h"
#include "platform/designsurface.h"
#include "platform/dialogs.h"
#include "platform/mediaplayer.h"
#include "platform/namedwidgets.h"
#include "platform/programfolder.h"
#include "platform/timertable.h"
#include "timecircuits/circuitrows.h"
#include "timecircuits/timecircuitrules.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <limits>

using Row = CircuitRows::Row;

namespace {

// The speed display's stored settings: two large digits over a dark red window, with a
// blank two-cell exponent row that falls outside the control.
const MorphDisplay::StoredSettings kSpeedSettings = {
    {"NumDigits", "2"},           {"SegmentStyle", "0"},          {"SegmentFillStyle", "2"},
    {"SegmentHeight", "36"},      {"SegmentWidth", "18"},         {"InterSegmentGap", "2"},
    {"InterDigitGap", "20"},      {"XOffset", "10"},              {"YOffset", "8"},
    {"BackColor1", "0x00000040"}, {"BackColor2", "0x00000040"},   {"BorderColor", "0x00000040"},
    {"BurnInColor", "0x00404000"}, {"Seg3DColor1", "0x00008080"}, {"Seg3DColor2", "0x00C0FFFF"},
    {"Value", "0"},               {"NumDigitsExp", "2"},          {"SegmentStyleExp", "0"},
    {"SegmentHeightExp", "20"},   {"SegmentWidthExp", "8"},       {"InterSegmentGapExp", "1"},
    {"InterDigitGapExp", "4"},    {"XOffsetExp", "305"},          {"YOffsetExp", "56"},
};

QPushButton *hiddenButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->hide();
    return button;
}

} // namespace

TimeTravel::TimeTravel(QWidget *dashboard, const CircuitRows &rows, const QLineEdit *entry,
                       const CircuitsContext &context)
    : rows_(rows), entry_(entry), context_(context), counterText_(hiddenTextBox(dashboard, "Text9"))
{
    speed_ = new MorphDisplay(dashboard);
    speed_->setObjectName(QStringLiteral("MorphDisplay10"));
    speed_->loadSettings(kSpeedSettings);
    speed_->setLogicalSize(QSize(224, 109));
    DesignSurface::place(speed_, 11160, 6840, 3360, 1635);
    speed_->hide();

    auto *travel = new QPushButton(dashboard);
    travel->setObjectName(QStringLiteral("Command3"));
    travel->setStyleSheet(QStringLiteral("QPushButton { background: #ff0000; border: 1px solid #600000; }"
                                         "QPushButton:pressed { background: #c00000; }"));
    DesignSurface::place(travel, 600, 6960, 615, 495);
    QObject::connect(travel, &QPushButton::clicked, travel, [this] { travelClick(); });

    // The start and arrival are buttons the user never sees; code presses them.
    QPushButton *startButton = hiddenButton(dashboard, "Command7");
    QObject::connect(startButton, &QPushButton::clicked, startButton, [this] { start(); });
    QPushButton *arrivalButton = hiddenButton(dashboard, "Command2");
    QObject::connect(arrivalButton, &QPushButton::clicked, arrivalButton, [this] { arrive(); });
}

bool TimeTravel::entryComplete() const { return entry_->text().size() == TimeCircuitRules::kEntryLength; }

void TimeTravel::setTimer(const char *name, bool on) const
{
    context_.timers->setEnabled(QString::fromLatin1(name), on);
}

void TimeTravel::travelClick()
{
    context_.wmp1->stop();
    NamedWidgets::hide(context_.form, {"Frame6"});
    if (!entryComplete())
        return;
    const QString title = QStringLiteral("Confirm");
    if (context_.dialogs->message(QStringLiteral("Do you want to Time Travel ?"), title, Dialogs::Icon::Warning,
                                  Dialogs::Buttons::YesNo)
        != Dialogs::Answer::Yes) {
        context_.dialogs->message(QStringLiteral("Action canceled"), title, Dialogs::Icon::Information,
                                  Dialogs::Buttons::Ok);
        return;
    }
    start();
    context_.wmp1->setUrl(ProgramFolder::file(QStringLiteral("\\delacc.mp3")));
    context_.wmp1->play();
}

void TimeTravel::start()
{
    if (!entryComplete())
        return;
    counter_ = 0;
    // Until the arrival the clock, its month and the mirror keep running on real time.
    for (const char *name : {"Timer3", "Timer2", "Timer1", "Timer4", "Timer5"})
        setTimer(name, true);
    setTimer("Timer6", false);
}

void TimeTravel::countUpTick()
{
    // The watch stops the count at 88 long before the 16-bit counter could overflow.
    if (counter_ < std::numeric_limits<qint16>::max())
        ++counter_;
    counterText_->setText(QString::number(counter_));
    speed_->setValue(counterText_->text());
}

void TimeTravel::arrivalWatch()
{
    if (counter_ > kArrivalSpeed - 1) {
        setTimer("Timer4", false);
        rows_.month(Row::Present)->setText(rows_.month(Row::Destination)->text());
        setTimer("Timer6", true); // a running count-down keeps its interval
    }
    if (counter_ == kArrivalSpeed)
        arrive();
}

void TimeTravel::arrive()
{
    setTimer("Timer3", false);
    setTimer("Timer1", false);
    rows_.copyValues(Row::Destination, Row::Present);
}

void TimeTravel::countDownTick()
{
    counter_ = qint16(std::max(0, counter_ - 1));
    if (counter_ == 0) {
        setTimer("Timer5", false);
        setTimer("Timer4", false);
        setTimer("Timer1", true);
    }
    speed_->setValue(QString::number(counter_));
}
