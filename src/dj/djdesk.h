#pragma once

#include "dj/decklistcommands.h"
#include "dj/deckengine.h"
#include "dj/djlaunchers.h"
#include "dj/djmixer.h"
#include "dj/spectrumstrips.h"
#include "platform/capturedevice.h"
#include "platform/timertable.h"

#include <QObject>
#include <functional>
#include <memory>

class DeckBackend;
class Dialogs;
class DjPanel;
class Launcher;
class Meter;
class MeterInput;

// The DJ mixer as the main window holds it: the panel and the controllers behind it,
// wired together. Its three timers run from start-up whether the panel is shown or not.
class DjDesk : public QObject
{
    Q_OBJECT
public:
    struct Services
    {
        DeckBackend *decks;
        Dialogs *dialogs;
        Launcher *launcher;
        std::function<void()> pauseJukebox;
        std::function<QString()> bitness; // the system-bitness text
    };

    // `capture` is the VU meter's input; without one the needles stay at rest.
    DjDesk(QWidget *dashboard, Services services, std::unique_ptr<CaptureDevice> capture = {});
    ~DjDesk() override;

    void attachTimers(TimerTable &timers, TimerTable::Handle timeDj, TimerTable::Handle timer150,
                      TimerTable::Handle timer200);

    void open();  // "DJ MIX": the VU meter listens
    void close(); // "Exit": the decks play on, the VU meter rests

    DjPanel *panel() const { return panel_; }
    DeckEngine &engine() { return engine_; }
    DjMixer &mixer() { return mixer_; }
    SpectrumStrips &strips() { return strips_; }
    DeckListCommands &listCommands() { return listCommands_; }
    Meter &meter() const { return *meter_; }
    MeterInput &meterInput() { return *meterInput_; }

Q_SIGNALS:
    // After the panel is shown and the VU meter started, and after it is hidden.
    void opened();
    void closed();
    // "HIDE" on the panel: the main window does what its transport's "HIDE" does.
    void hideRequested();

private:
    void connectPanel();
    void buildMeter(std::unique_ptr<CaptureDevice> capture);

    Services services_;
    DjPanel *panel_;
    DeckEngine engine_;
    DjMixer mixer_;
    SpectrumStrips strips_;
    DeckListCommands listCommands_;
    DjLaunchers launchers_;
    Meter *meter_ = nullptr; // a child of the panel
    std::unique_ptr<MeterInput> meterInput_;
};
