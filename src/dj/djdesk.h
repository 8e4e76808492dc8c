#pragma once

#include "dj/decklistcommands.h"
#include "dj/deckengine.h"
#include "dj/djlaunchers.h"
#include "dj/djmixer.h"
#include "dj/spectrumstrips.h"
#include "platform/timertable.h"

#include <QObject>
#include <functional>

class DeckBackend;
class Dialogs;
class DjPanel;
class Launcher;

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

    DjDesk(QWidget *dashboard, Services services);

    void attachTimers(TimerTable &timers, TimerTable::Handle timeDj, TimerTable::Handle timer150,
                      TimerTable::Handle timer200);

    void open();  // "DJ MIX"
    void close(); // "Exit": the decks play on

    DjPanel *panel() const { return panel_; }
    DeckEngine &engine() { return engine_; }
    DjMixer &mixer() { return mixer_; }
    SpectrumStrips &strips() { return strips_; }
    DeckListCommands &listCommands() { return listCommands_; }

Q_SIGNALS:
    // After the panel is shown and after it is hidden: the VU meter starts and stops here.
    void opened();
    void closed();
    // "HIDE" on the panel: the main window does what its transport's "HIDE" does.
    void hideRequested();

private:
    void connectPanel();

    Services services_;
    DjPanel *panel_;
    DeckEngine engine_;
    DjMixer mixer_;
    SpectrumStrips strips_;
    DeckListCommands listCommands_;
    DjLaunchers launchers_;
};
