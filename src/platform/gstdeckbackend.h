#pragma once

#include "platform/deckbackend.h"
#include "platform/gstdeckplayer.h"

#include <QStringList>

// The decks on GStreamer. start() checks that the elements a deck is built of are present
// and that GStreamer is a version the decks are written for.
class GstDeckBackend : public DeckBackend
{
public:
    // The oldest GStreamer 1.x the decks are written against.
    static constexpr unsigned kMinimumMinor = 22;

    std::optional<DeckStartFailure> start() override;
    DeckPlayer &deck(int n) override;
    void stop() override;

    // The factories a deck pipeline is made of, named for the start-up check.
    static const QStringList &requiredElements();
    // Pure rule of the version check, so it can be tried with any numbers.
    static bool supportedVersion(unsigned major, unsigned minor);

private:
    GstDeckPlayer decks_[2]{GstDeckPlayer("deck1"), GstDeckPlayer("deck2")};
};
