/*
 * Wraps a capture recorder that feeds the VU meter. Captured blocks reach the meter within the
 * recorder's own call, a lost input stops capture and rests the needles, and a silent input puts
 * its reason into the tool tip. Choice 0 selects the system default and choice i selects device i
 * - 1. A new choice restarts a running capture, so the needles follow the new input at once.
 */
#include "dj/meterinput.h"

#include "controls/meter/meter.h"
#include "platform/capturedevice.h"

#include <QActionGroup>
#include <QMenu>

namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
const char *const kDefaultInput = "Default input";

} // namespace

MeterInput::MeterInput(std::unique_ptr<CaptureDevice> device, Meter &meter, QObject *parent)
    : QObject(parent), oRec_(std::move(device)), meter_(meter), inputName_(QString::fromLatin1(kDefaultInput))
{
    // The block is only valid during the call.
    connect(&oRec_, &WaveInRecorder::GotData, &meter_, &Meter::GotData, Qt::DirectConnection);
    // An input that goes away leaves the needles at rest, not frozen at its last peak.
    connect(&oRec_, &WaveInRecorder::inputLost, this, &MeterInput::StopVU);
    // A silent input is not waited for: the needles rest, and the tool tip says why.
    connect(&oRec_, &WaveInRecorder::inputSilent, this, [this](const QString &why) {
        silentWhy_ = why;
        showInput();
    });
    meter_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&meter_, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu *menu = inputMenu(&meter_);
        // inputMenu hands ownership to the caller, and this lambda keeps no pointer, so each
        // popped-up menu must delete itself once it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(meter_.mapToGlobal(at));
    });
    showInput();
}

MeterInput::~MeterInput() { oRec_.StopRecord(); }

void MeterInput::StartVU()
{
    // Guards against reopening an input that is already being read, so calling StartVU twice is
    // harmless.
    if (!oRec_.IsRecording())
        oRec_.StartRecord(kSampleRate, kChannels);
}

void MeterInput::StopVU()
{
    oRec_.StopRecord();
    meter_.rest();
}

QStringList MeterInput::inputChoices()
{
    QStringList choices{QString::fromLatin1(kDefaultInput)};
    const int count = oRec_.DeviceCount();
    for (int i = 0; i < count; ++i)
        choices << oRec_.DeviceName(i);
    return choices;
}

void MeterInput::chooseInput(int choice)
{
    const QStringList choices = inputChoices();
    // The list is rebuilt here, so the index is checked against the devices as they are now; with
    // two devices the valid choices are 0, 1 and 2.
    if (choice < 0 || choice >= choices.size())
        return;
    if (choice == 0)
        oRec_.SelectDefaultDevice();
    else if (!oRec_.SelectDevice(choice - 1))
        return;
    inputChoice_ = choice;
    inputName_ = choices.at(choice);
    showInput();
    // A stopped meter only records the choice; the next StartVU opens the newly selected input.
    if (oRec_.IsRecording()) {
        StopVU();
        StartVU();
    }
}

QMenu *MeterInput::inputMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setTitle(QStringLiteral("VU meter input"));
    auto *group = new QActionGroup(menu);
    const QStringList choices = inputChoices();
    for (int i = 0; i < choices.size(); ++i) {
        QAction *action = menu->addAction(choices.at(i));
        action->setCheckable(true);
        // Ticks the current choice; the action group keeps only one entry ticked at a time.
        action->setChecked(i == inputChoice_);
        action->setActionGroup(group);
        connect(action, &QAction::triggered, this, [this, i] { chooseInput(i); });
    }
    return menu;
}

void MeterInput::showInput()
{
    const QString input = QStringLiteral("VU meter input: %1 (right-click to choose another)").arg(inputName_);
    meter_.setToolTip(silentWhy_.isEmpty() ? input : QStringLiteral("No sound: %1\n%2").arg(silentWhy_, input));
}
