#pragma once

#include "dj/deckengine.h"
#include "dj/djmixer.h"
#include "dj/djtimers.h"
#include "dj/djview.h"
#include "dj/spectrumstrips.h"
#include "fakedeckbackend.h"
#include "platform/timertable.h"
#include "platform/virtualtimerrunner.h"

#include <QList>
#include <QTemporaryDir>

// Records what the mixer shows; the selection in each list is the test's to set.
class FakeDjView : public DjView
{
public:
    struct Row
    {
        QString song, artist, path;
    };
    struct Deck
    {
        QList<Row> rows;
        int selected = -1;
        QString artist, song, time;
        QList<int> positions; // every value written to the position slider
        int frames = 0;
    };

    void addTrackRow(int deck, const QString &song, const QString &artist, const QString &path) override
    {
        of(deck).rows.append({song, artist, path});
    }
    int selectedRow(int deck) const override { return decks[deck == 2 ? 1 : 0].selected; }
    void setArtistText(int deck, const QString &text) override { of(deck).artist = text; }
    void setSongText(int deck, const QString &text) override { of(deck).song = text; }
    void setTimeText(int deck, const QString &text) override { of(deck).time = text; }
    void setPositionValue(int deck, int value) override { of(deck).positions.append(value); }
    void setFaderValue(int value) override { faderValues.append(value); }
    void setStrip(int deck, const QImage &) override { ++of(deck).frames; }

    Deck &of(int deck) { return decks[deck == 2 ? 1 : 0]; }

    Deck decks[2];
    QList<int> faderValues; // every value the mixer wrote to the fader
};

// The DJ mixer over fake decks, a fake view and the DJ timers on the virtual clock, as the
// main window sets them up: no window, no GStreamer.
struct MixerRig
{
    MixerRig();

    // Adds tracks named <name>.mp3 of `seconds` each to a deck's list; returns their paths.
    QStringList addTracks(int deck, const QList<std::pair<QString, double>> &tracks);
    // Selects a row and double-clicks it, as the user does in the panel's list.
    void doubleClickRow(int deck, int row);
    void advance(std::int64_t ms) { runner.advance(ms); }
    std::int64_t now() const { return runner.now(); }
    FakeDeck &deck(int n) { return backend.fake(n); }
    DeckChannel &channel(int n) { return engine.channel(n); }
    QString path(const QString &name) const { return home.filePath(name); }

    QTemporaryDir home;
    VirtualTimerRunner runner;
    FakeDeckBackend backend{[this] { return runner.now(); }};
    DeckEngine engine{backend};
    FakeDjView view;
    int jukeboxPauses = 0;
    DjMixer mixer{engine, view, [this] { ++jukeboxPauses; }};
    SpectrumStrips strips{engine, view};
    TimerTable timers{runner}; // after the controllers: gone before them
};
