#pragma once

#include "platform/deckplayer.h"

#include <QString>
#include <optional>

// Why the deck back end cannot start, with the detail a user needs to mend it.
struct DeckStartFailure
{
    enum class Kind { MissingParts, UnsupportedVersion, NoOutput };
    Kind kind;
    QString detail; // the missing parts, or the version found
};

// The two DJ decks' sound. Started once before the main window shows, stopped once at exit.
class DeckBackend
{
public:
    virtual ~DeckBackend() = default;
    virtual std::optional<DeckStartFailure> start() = 0;
    virtual DeckPlayer &deck(int n) = 0; // n is 1 or 2
    virtual void stop() = 0;             // frees both streams
};
