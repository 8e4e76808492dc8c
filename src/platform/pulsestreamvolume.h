#pragma once

#include <QByteArray>
#include <atomic>
#include <memory>

// The program's one connection to the sound server (PulseAudio, or PipeWire's server that
// speaks its protocol), used for nothing but the volume of our own playback streams.
//
// A stream is known by the value of kStreamIdProperty that its pulsesink put in its
// stream-properties. Its volume is set per channel on the server, where a change is heard
// at once however much sound the stream holds ahead. It is set on our own changes and again
// whenever the stream (re)appears, so no stream-restore module carries an older level onto
// a new stream. A change the user makes in a desktop mixer is kept as a scale on our level:
// our next change and the next stream keep it.
//
// The connection runs on a thread of its own; nothing here waits on the server. It is made
// on first use, and made again after the server went away (with growing pauses while none
// answers).
class PulseStreamVolume
{
public:
    static constexpr const char *kStreamIdProperty = "vantrel.stream-id";
    // A change to a stream younger than this is the server's own memory of an earlier level
    // (PipeWire's session manager restores one level for all of a program's streams, after
    // we set ours), not a user at a mixer: the stream is given our level again.
    static constexpr int kRestoreWindowMs = 2000;

    enum class State {
        Connecting,  // the first answer is not in yet, or the server went away and is asked again
        Ready,       // connected: stream volumes are set on the server
        Unreachable, // no server answered yet: the players keep their level in their samples
    };

    // Linear amplitude of each side, 0..1 (1: as the samples are).
    struct Gains
    {
        double left = 1.0;
        double right = 1.0;
        bool operator==(const Gains &) const = default;
    };

    static PulseStreamVolume &shared();
    ~PulseStreamVolume();
    PulseStreamVolume(const PulseStreamVolume &) = delete;
    PulseStreamVolume &operator=(const PulseStreamVolume &) = delete;

    State state() const { return state_.load(); }

    // The stream `id` sounds at `gains` (times the user's own scale) from now on, and each
    // time a stream with that id appears. Any thread; never waits.
    void setGains(const QByteArray &id, Gains gains);
    // Drops what is kept for `id`; its stream's volume is left as it is.
    void forget(const QByteArray &id);

    // What the server volume of each side becomes for `gains` under the user's `scale`: the
    // server's cubic volume curve, so that its gain is exactly the samples' gain.
    static quint32 serverVolume(double gain, double scale = 1.0);

private:
    PulseStreamVolume();
    struct Loop; // the connection and what it keeps; its own thread only

    std::atomic<State> state_{State::Connecting};
    std::unique_ptr<Loop> loop_;
};
