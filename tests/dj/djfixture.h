#pragma once

#include "dj/djdesk.h"
#include "dj/djpanel.h"
#include "fakedeckbackend.h"
#include "platform/timertable.h"
#include "platform/virtualtimerrunner.h"
#include "scripteddialogs.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>

// The DJ desk as the main window holds it, on a dashboard of its own: the real panel, fake
// decks, scripted dialogs, a fake launcher and the DJ timers on the virtual clock, with
// the panel open. No main window, no GStreamer.
struct DjFixture
{
    DjFixture();

    // Adds tracks named <name>.mp3 of `seconds` each to a deck's list; returns their paths.
    QStringList addTracks(int deck, const QList<std::pair<QString, double>> &tracks);
    QPushButton *button(const char *name) const;
    void doubleClickRow(int deck, int row);
    void selectRow(int deck, int row);
    void advance(std::int64_t ms) { runner.advance(ms); }
    std::int64_t now() const { return runner.now(); }
    FakeDeck &deck(int n) { return decks.fake(n); }
    DeckChannel &channel(int n) { return desk->engine().channel(n); }
    void setFader(int value); // as the user would, with the keyboard
    QString path(const QString &name) const { return home.filePath(name); }

    QTemporaryDir home;
    VirtualTimerRunner runner;
    FakeDeckBackend decks{[this] { return runner.now(); }};
    ScriptedDialogs dialogs;
    FakeLauncher launcher;
    QString bitness = QStringLiteral("64"); // the system-bitness text the desk asks for
    int jukeboxPauses = 0;
    std::unique_ptr<QWidget> dashboard;
    DjDesk *desk = nullptr; // owned by the dashboard
    DjPanel *panel = nullptr;
    std::unique_ptr<TimerTable> timers; // last: gone before the desk
};
