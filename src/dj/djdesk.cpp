/*
 * Builds the DJ desk. The panel starts hidden. The engine, mixer, spectrum strips, list commands
 * and launchers are built over the supplied services, and every panel signal is routed to one of
 * them. The VU meter is placed on the panel at its reserved spot and fed from the capture device.
 * It listens only between open() and close(), while the decks and timers keep running either way.
 */
#include "dj/djdesk.h"

#include "controls/meter/meter.h"
#include "dj/djpanel.h"
#include "dj/meterinput.h"
#include "platform/capturedevice.h"
#include "platform/designsurface.h"
#include "dj/djtimers.h"
#include "platform/timertable.h"

namespace {

// The VU needles, 0x00BBGGRR: amber (255, 214, 90), two pixels wide; a dark red hairline
// was lost on the dark dial.
constexpr quint32 kNeedleColour = 0x005AD6FF;

} // namespace

// The initializer list follows the declaration order, which matters: engine_ needs services_, and
// mixer_ and strips_ need engine_ and the panel.
DjDesk::DjDesk(QWidget *dashboard, Services services, std::unique_ptr<CaptureDevice> capture)
    : QObject(dashboard), services_(std::move(services)), panel_(new DjPanel(dashboard)),
      engine_(*services_.decks), mixer_(engine_, *panel_, services_.pauseJukebox), strips_(engine_, *panel_),
      listCommands_(mixer_, *services_.dialogs), launchers_(*services_.launcher, *services_.dialogs)
{
    panel_->hide();
    connectPanel();
    buildMeter(std::move(capture));
}

DjDesk::~DjDesk() = default;

void DjDesk::buildMeter(std::unique_ptr<CaptureDevice> capture)
{
    meter_ = new Meter(panel_);
    meter_->setObjectName(QStringLiteral("Meter"));
    // Style 1, the amber needle and a width of 2 are passed as text settings; the colour goes as
    // its decimal number.
    meter_->loadSettings({{QStringLiteral("Style"), QStringLiteral("1")},
                          {QStringLiteral("NeedleColor"), QString::number(kNeedleColour)},
                          {QStringLiteral("NeedleWidth"), QStringLiteral("2")}});
    // The meter keeps its own size in twips, with its top left at the panel's meter spot.
    DesignSurface::place(meter_, QRect(DjPanel::meterPlace().topLeft(), meter_->sizeTwips()));
    // Raised so that it draws above panel widgets created before it.
    meter_->raise();
    meterInput_ = std::make_unique<MeterInput>(std::move(capture), *meter_);
}

void DjDesk::attachTimers(TimerTable &timers, TimerTable::Handle timeDj, TimerTable::Handle timer150,
                          TimerTable::Handle timer200)
{
    // The three handles are handed over together, in the order timeDj, 150, 200, with the mixer,
    // strips and engine.
    DjTimers::attach(timers, {timeDj, timer150, timer200}, mixer_, strips_, engine_);
}

void DjDesk::open()
{
    panel_->show();
    panel_->raise();
    meterInput_->StartVU();
    Q_EMIT opened();
}

void DjDesk::close()
{
    panel_->hide();
    meterInput_->StopVU();
    Q_EMIT closed();
}

void DjDesk::connectPanel()
{
    connect(panel_, &DjPanel::playClicked, this, [this](int deck) { mixer_.playClicked(deck); });
    connect(panel_, &DjPanel::pauseClicked, this, [this](int deck) { mixer_.pauseClicked(deck); });
    connect(panel_, &DjPanel::stopClicked, this, [this](int deck) { mixer_.stopClicked(deck); });
    connect(panel_, &DjPanel::positionClicked, this, [this](int deck, int p) { mixer_.positionClicked(deck, p); });
    connect(panel_, &DjPanel::listDoubleClicked, this, [this](int deck) { mixer_.listDoubleClicked(deck); });
    connect(panel_, &DjPanel::addFileClicked, this, [this](int deck) { listCommands_.addFile(deck); });
    connect(panel_, &DjPanel::addFolderClicked, this, [this](int deck) { listCommands_.addFolder(deck); });
    connect(panel_, &DjPanel::faderMoved, this, [this](int value) { mixer_.faderMoved(value); });
    connect(panel_, &DjPanel::faderPressed, this, [this] { mixer_.faderClicked(); });
    connect(panel_, &DjPanel::autoDjToggled, this, [this](bool on) { mixer_.setAutoDj(on); });
    // The bitness text is asked for at each click, not once at build time.
    connect(panel_, &DjPanel::volumeMixerClicked, this, [this] { launchers_.startVolumeMixer(services_.bitness()); });
    connect(panel_, &DjPanel::burnerClicked, this, [this] { launchers_.startDiscBurner(); });
    connect(panel_, &DjPanel::exitClicked, this, [this] { close(); });
    connect(panel_, &DjPanel::hideClicked, this, &DjDesk::hideRequested);
}
