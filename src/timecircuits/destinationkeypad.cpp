#include "timecircuits/destinationkeypad.h"

#include "controls/morphdisplay/morphdisplay.h"
#include "platform/designsurface.h"
#include "platform/mediaplayer.h"
#include "platform/namedwidgets.h"
#include "platform/programfolder.h"
#include "timecircuits/circuitrows.h"
#include "timecircuits/lamppicture.h"
#include "timecircuits/timecircuitrules.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using DesignSurface::FontFamily;
using DesignSurface::Weight;
using Row = CircuitRows::Row;
using Field = CircuitRows::Field;

namespace {

struct KeySpec
{
    const char *caption;
    QPoint twips; // top left; every key is 750 x 435
};

const KeySpec kKeySpecs[DestinationKeypad::kKeys] = {
    {"1", {2130, 7440}}, {"2", {3285, 7455}}, {"3", {4395, 7470}}, {"4", {2145, 8220}}, {"5", {3285, 8220}},
    {"6", {4395, 8220}}, {"7", {2145, 8985}}, {"8", {3300, 8985}}, {"9", {4440, 9000}}, {"0", {3315, 9780}},
};

} // namespace

DestinationKeypad::DestinationKeypad(QWidget *dashboard, const CircuitRows &rows, const CircuitsContext &context)
    : rows_(rows), context_(context)
{
    entry_ = new QLineEdit(dashboard);
    entry_->setObjectName(QStringLiteral("AlarmSetting"));
    entry_->setFrame(false);
    entry_->setStyleSheet(QStringLiteral("QLineEdit { background: #404040; border: none; }"));
    DesignSurface::place(entry_, 7140, 7110, 2685, 420);
    DesignSurface::setFont(entry_, FontFamily::Sans, 13.5, Weight::Bold);

    copy_ = hiddenTextBox(dashboard, "FFF");
    month_ = hiddenTextBox(dashboard, "DATAMONTH");
    day_ = hiddenTextBox(dashboard, "DATADAY");
    year_ = hiddenTextBox(dashboard, "DATAYEAR");
    hour_ = hiddenTextBox(dashboard, "DATAHOUR");
    minute_ = hiddenTextBox(dashboard, "DATAMIN");

    for (int i = 0; i < kKeys; ++i) {
        auto *key = new QPushButton(QString::fromLatin1(kKeySpecs[i].caption), dashboard);
        key->setObjectName(QStringLiteral("letter%1").arg(i));
        DesignSurface::place(key, kKeySpecs[i].twips.x(), kKeySpecs[i].twips.y(), 750, 435);
        DesignSurface::setFont(key, FontFamily::Sans, 13.5, Weight::Bold);
        key->hide();
        QObject::connect(key, &QPushButton::clicked, key, [this, i] { keyClick(i); });
        keys_[i] = key;
    }

    auto *enterButton = new QPushButton(dashboard);
    enterButton->setObjectName(QStringLiteral("Command8"));
    enterButton->setStyleSheet(QStringLiteral("QPushButton { background: black; border: 1px solid #202020; }"
                                              "QPushButton:pressed { background: #181818; }"));
    DesignSurface::place(enterButton, 600, 9720, 600, 480);
    QObject::connect(enterButton, &QPushButton::clicked, enterButton, [this] { enter(); });

    entryLamp_ = new LampPicture(LampPicture::Kind::LitEntry, dashboard);
    entryLamp_->setObjectName(QStringLiteral("Picture5"));
    DesignSurface::place(entryLamp_, 570, 9090, 650, 455);
    entryLamp_->hide();
}

void DestinationKeypad::switchToCircuits()
{
    NamedWidgets::hide(context_.form, {"Command35", "Command17"});
    NamedWidgets::show(context_.form, {"MorphDisplay10"});
    NamedWidgets::hide(context_.form, {"Picture10", "Frame2", "Frame3", "Frame5", "Picture14"});
}

void DestinationKeypad::keyClick(int index)
{
    const QString caption = keys_[index]->text();
    switchToCircuits();
    entry_->setText(entry_->text() + caption);
    entry_->setFocus();
    entry_->setCursorPosition(int(entry_->text().size()));
    context_.media->setEnabled(false);
    context_.wmp1->stop();
    context_.wmp1->setUrl(ProgramFolder::file(QStringLiteral("\\") + caption + QStringLiteral(".wav")));
    context_.wmp1->play();
}

void DestinationKeypad::copyTick()
{
    if (entry_->text().size() > TimeCircuitRules::kEntryLength)
        entry_->clear();
    copy_->setText(entry_->text());
    copies_[++copyTicks_ % 2] = copy_->text();
}

void DestinationKeypad::checkTick()
{
    if (entry_->text().isEmpty() || entry_->text() == QLatin1String("ERROR"))
        entryLamp_->hide();
    // The copy of the tick before this one, whether this moment's copy tick ran first or not:
    // a wrong digit stays one to two seconds.
    ++checkTicks_;
    if (!TimeCircuitRules::withinRange(copies_[(checkTicks_ - 1) % 2])) {
        entry_->clear();
        copies_.fill(QString()); // what they held is gone from the entry
    }
}

void DestinationKeypad::enter()
{
    // Enter works on the last copy, so a key pressed within the last second may be missing.
    if (!entry_->text().isEmpty()) {
        const TimeCircuitRules::Destination d = TimeCircuitRules::split(copy_->text());
        month_->setText(d.month);
        day_->setText(d.day);
        year_->setText(d.year);
        hour_->setText(d.hour);
        minute_->setText(d.minute);
    }
    rows_.display(Row::Destination, Field::Day)->setValue(day_->text());
    rows_.display(Row::Destination, Field::Year)->setValue(year_->text());
    rows_.display(Row::Destination, Field::Hour)->setValue(hour_->text());
    rows_.display(Row::Destination, Field::Minute)->setValue(minute_->text());
    if (const auto name = TimeCircuitRules::monthName(month_->text(), TimeCircuitRules::MonthText::Destination))
        rows_.month(Row::Destination)->setText(*name);
    entryLamp_->show();
    if (entry_->text().isEmpty())
        entryLamp_->hide();
    context_.wmp1->stop();
    NamedWidgets::hide(context_.form, {"f"});
}

void DestinationKeypad::showKeys()
{
    for (QPushButton *key : keys_)
        key->show();
}

void DestinationKeypad::clearDestination()
{
    for (QLineEdit *field : {month_, day_, year_, hour_, minute_})
        field->clear();
}
