#pragma once

#include "app/form1.h"
#include "dj/djdesk.h"
#include "dj/djpanel.h"
#include "testplatform.h"

#include <QPushButton>
#include <QTreeWidget>
#include <memory>

// The main window on fake decks and the virtual clock, with the DJ panel open.
struct DjFixture
{
    DjFixture();

    // Adds tracks named <name>.mp3 of `seconds` each to a deck's list; returns their paths.
    QStringList addTracks(int deck, const QList<std::pair<QString, double>> &tracks);
    QPushButton *button(const char *name) const;
    void doubleClickRow(int deck, int row);
    void selectRow(int deck, int row);
    void advance(std::int64_t ms) { tp.timers->advance(ms); }
    FakeDeck &deck(int n) { return decks->fake(n); }
    DeckChannel &channel(int n) { return desk->engine().channel(n); }
    void setFader(int value); // as the user would, with the keyboard

    TestPlatform tp;
    FakeDeckBackend *decks = nullptr;
    std::unique_ptr<Form1> form;
    DjDesk *desk = nullptr;
    DjPanel *panel = nullptr;
};
