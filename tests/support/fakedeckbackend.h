#pragma once

#include "platform/deckbackend.h"
#include "platform/launcher.h"

#include <QMap>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

// Decks that play on a clock the test moves: a file "plays" when its length is known to
// the back end, and its position runs with the clock (looping at its end).
class FakeDeck : public DeckPlayer
{
public:
    FakeDeck(const QMap<QString, double> &lengths, std::function<std::int64_t()> nowMs)
        : lengths_(lengths), nowMs_(std::move(nowMs)) {}

    bool load(const QString &path) override;
    bool hasStream() const override { return stream_ && !broken; }
    bool play() override;
    void pause() override;
    void resume() override { play(); }
    void setVolume(int v) override { volume = v; }
    std::optional<double> position() const override;
    std::optional<double> length() const override;
    void seek(double seconds) override;
    bool spectrum(Spectrum &out) override;
    void free() override { stream_ = false; playing = false; }

    bool playing = false;
    bool broken = false; // the stream has failed after opening
    int volume = 100;
    QString path;
    QStringList loads;
    QList<double> seeks;
    float spectrumValue = 0.25f;

private:
    double elapsed() const;

    const QMap<QString, double> &lengths_;
    std::function<std::int64_t()> nowMs_;
    bool stream_ = false;
    double at_ = 0;          // seconds when last started or paused
    std::int64_t since_ = 0; // ms
};

class FakeDeckBackend : public DeckBackend
{
public:
    explicit FakeDeckBackend(std::function<std::int64_t()> nowMs)
        : decks_{FakeDeck(lengths, nowMs), FakeDeck(lengths, nowMs)} {}

    std::optional<DeckStartFailure> start() override { ++started; return failure; }
    DeckPlayer &deck(int n) override { return fake(n); }
    void stop() override { ++stopped; decks_[0].free(); decks_[1].free(); }
    FakeDeck &fake(int n) { return decks_[n == 2 ? 1 : 0]; }

    QMap<QString, double> lengths; // seconds, by path; other paths do not open
    std::optional<DeckStartFailure> failure;
    int started = 0;
    int stopped = 0;

private:
    FakeDeck decks_[2];
};

class FakeLauncher : public Launcher
{
public:
    QMap<QString, QString> onPath;  // program -> full path
    QStringList executables;        // full paths that exist
    struct Started { QString program; QStringList arguments; Window window; };
    QList<Started> started;

    QString findOnPath(const QString &program) const override { return onPath.value(program); }
    bool isExecutable(const QString &path) const override { return executables.contains(path); }
    bool start(const QString &program, const QStringList &arguments, Window window) override
    {
        started.append({program, arguments, window});
        return true;
    }
};
