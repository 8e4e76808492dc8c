/*
 * Keeps the records of the two decks and turns panel requests into calls on the back end's player
 * for each deck, keeping each record's handle and state in step with what the player reports.
 * Handles are counted by the engine itself, so a nonzero handle only means the last load
 * succeeded. The position, length and spectrum queries all check the handle before asking the
 * player. Any deck number other than 2 addresses deck 1.
 */
#include "dj/deckengine.h"

#include "platform/deckbackend.h"

#include <cmath>

DeckEngine::DeckEngine(DeckBackend &backend) : backend_(backend) {}

// Maps each kind of start-up failure to the message shown before the program ends; no value means
// the back end started.
std::optional<DeckEngine::StartMessage> DeckEngine::start()
{
    const std::optional<DeckStartFailure> failure = backend_.start();
    if (!failure)
        return std::nullopt;
    switch (failure->kind) {
    case DeckStartFailure::Kind::MissingParts:
        return StartMessage{QStringLiteral("BASS.DLL not exists"), QStringLiteral("BASS.DLL"), failure->detail};
    case DeckStartFailure::Kind::UnsupportedVersion:
        return StartMessage{QStringLiteral("BASS version 1.4 was not loaded"), QStringLiteral("Bass.Dll"), failure->detail};
    // NoOutput leaves the switch and gets the digital-output message below.
    case DeckStartFailure::Kind::NoOutput:
        break;
    }
    return StartMessage{QStringLiteral("Error: Couldn't Initialize Digital Output"), QStringLiteral("Digital output"),
                        failure->detail};
}

void DeckEngine::release() { backend_.stop(); }

// Any n other than 2 selects the first record, so a bad deck number never indexes out of range.
DeckChannel &DeckEngine::channel(int n) { return channels_[n == 2 ? 1 : 0]; }
const DeckChannel &DeckEngine::channel(int n) const { return channels_[n == 2 ? 1 : 0]; }
DeckPlayer &DeckEngine::player(int n) const { return backend_.deck(n == 2 ? 2 : 1); }

quint32 DeckEngine::load(int n, const QString &path)
{
    DeckChannel &deck = channel(n);
    // A failed load writes 0, so later plays mark the deck Stopped and the queries give nothing. A
    // success takes the next counter value, starting at 1.
    deck.handle = player(n).load(path) ? nextHandle_++ : 0;
    if (afterLoad)
        afterLoad();
    return deck.handle;
}

void DeckEngine::play(int n)
{
    DeckChannel &deck = channel(n);
    // Play is only asked for when a handle exists; a missing handle or a refused play leaves the
    // deck Stopped rather than Paused.
    deck.state = deck.handle != 0 && player(n).play() ? DeckState::Playing : DeckState::Stopped;
}

void DeckEngine::pause(int n)
{
    player(n).pause();
    channel(n).state = DeckState::Paused;
}

void DeckEngine::stop(int n)
{
    // Stop pauses the player in place without rewinding; only the recorded state differs from
    // pause().
    player(n).pause();
    channel(n).state = DeckState::Stopped;
}

void DeckEngine::resume(int n)
{
    player(n).resume();
    channel(n).state = DeckState::Playing;
}

void DeckEngine::setVolume(int n, int volume) { player(n).setVolume(volume); }

void DeckEngine::fetchSpectrum(int n)
{
    DeckChannel &deck = channel(n);
    DeckPlayer::Spectrum values;
    if (deck.handle == 0 || !player(n).spectrum(values))
        return; // the buffer keeps what it had
    std::copy(values.begin(), values.end(), deck.spectrum.begin());
}

std::optional<int> DeckEngine::positionSeconds(int n) const
{
    if (channel(n).handle == 0)
        return std::nullopt;
    const std::optional<double> at = player(n).position();
    // Half to even: 89.5 s gives 90, and 90.5 s also gives 90.
    return at ? std::optional<int>(roundHalfEven(*at)) : std::nullopt;
}

std::optional<int> DeckEngine::lengthSeconds(int n) const
{
    if (channel(n).handle == 0)
        return std::nullopt;
    const std::optional<double> length = player(n).length();
    return length ? std::optional<int>(roundHalfEven(*length)) : std::nullopt;
}

std::optional<int> DeckEngine::minutes(int n) const
{
    const std::optional<int> at = positionSeconds(n);
    return at ? std::optional<int>(*at / 60) : std::nullopt;
}

std::optional<int> DeckEngine::seconds(int n) const
{
    const std::optional<int> at = positionSeconds(n);
    if (!at)
        return std::nullopt;
    // A negative position gives 0 here while minutes() divides it as it is. Example: 125 s gives 2
    // minutes and 5 seconds.
    return *at < 0 ? 0 : *at % 60;
}

void DeckEngine::seekPercent(int n, int percent)
{
    const std::optional<int> length = lengthSeconds(n);
    if (!length)
        return;
    // Example: 37 percent of a 200 s track is 74 s. 50 percent of 181 s is 90.5, which rounds to
    // 90.
    player(n).seek(roundHalfEven(double(percent) * *length / 100.0));
}

void DeckEngine::noticeLostStream(int n)
{
    DeckChannel &deck = channel(n);
    // Only a deck that had a handle is reset, so a deck already without one keeps its Paused or
    // Stopped state.
    if (deck.handle != 0 && !player(n).hasStream()) {
        deck.handle = 0;
        deck.state = DeckState::Stopped;
    }
}

int DeckEngine::roundHalfEven(double value)
{
    // The default rounding mode rounds halves to the even neighbour.
    return int(std::nearbyint(value));
}

QString DeckEngine::timeText(int minutes, int seconds)
{
    return QStringLiteral("%1:%2").arg(minutes, 2, 10, QChar(u'0')).arg(seconds, 2, 10, QChar(u'0'));
}
