#include "dj/djdesk.h"

#include "dj/djpanel.h"
#include "dj/djtimers.h"
#include "platform/timertable.h"

DjDesk::DjDesk(QWidget *dashboard, Services services)
    : QObject(dashboard), services_(std::move(services)), panel_(new DjPanel(dashboard)),
      engine_(*services_.decks), mixer_(engine_, *panel_, services_.pauseJukebox), strips_(engine_, *panel_),
      listCommands_(mixer_, *services_.dialogs), launchers_(*services_.launcher, *services_.dialogs)
{
    panel_->hide();
    connectPanel();
}

void DjDesk::attachTimers(TimerTable &timers, TimerTable::Handle timeDj, TimerTable::Handle timer150,
                          TimerTable::Handle timer200)
{
    DjTimers::attach(timers, {timeDj, timer150, timer200}, mixer_, strips_, engine_);
}

void DjDesk::open()
{
    panel_->show();
    panel_->raise();
    Q_EMIT opened();
}

void DjDesk::close()
{
    panel_->hide();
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
    connect(panel_, &DjPanel::volumeMixerClicked, this, [this] { launchers_.startVolumeMixer(services_.bitness()); });
    connect(panel_, &DjPanel::burnerClicked, this, [this] { launchers_.startDiscBurner(); });
    connect(panel_, &DjPanel::exitClicked, this, [this] { close(); });
    connect(panel_, &DjPanel::hideClicked, this, &DjDesk::hideRequested);
}
