#pragma once

#include "platform/pulsestreamvolume.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

typedef struct _GstElement GstElement;

// Where one player's sound leaves its pipeline, and how loud.
//
// On the sound server (the default output, or VANTREL_AUDIO_SINK naming a plain pulsesink)
// the tail ends in a pulsesink with a long buffer and long periods, so the pipeline wakes a
// few times a second; its level is the stream's per-channel volume on the server
// (PulseStreamVolume), which answers at once however much sound is queued. Elsewhere (another
// sink, or no server answers) the level scales the samples in a volume and panorama ahead
// of a sink with its usual short buffer, as players did before.
//
// Pause, seek and stop need nothing of their own: pulsesink corks the stream when its
// pipeline pauses and drops what the server holds on a flush, so the queued sound is not
// heard after either.
class GstAudioOutput : public QObject
{
    Q_OBJECT
public:
    enum class Path { Server, InPipeline };
    // Whether the chain can pan: a panorama makes every stream stereo.
    enum class Panning { Off, On };
    using Gains = PulseStreamVolume::Gains;

    // On the server path the sink holds this much sound and is woken once a period; a
    // period's block waits before it, so two seconds in all are decoded ahead of the ear.
    static constexpr qint64 kServerBufferUs = 1'500'000;
    static constexpr qint64 kServerPeriodUs = 500'000;

    // `role` names the player's stream for the server's stream-restore (e.g. "jukebox",
    // "deck1"): one memory per player, not one for the whole program.
    explicit GstAudioOutput(const QByteArray &role, Panning panning = Panning::On, QObject *parent = nullptr);
    ~GstAudioOutput() override;

    // Starts the connection to the sound server, so it has answered by the time the first
    // tail is made. Any thread; never waits.
    static void warmUp();

    // A new tail for a new pipeline (floating): a bin whose "sink" pad takes raw audio. The
    // gains carry over from one tail to the next; the last tail made is the one they steer.
    // Null when GStreamer lacks the elements.
    GstElement *makeTail();
    Path path() const { return path_; }
    // The sink element of the last tail (pulsesink, or what stands in), while it lives.
    GstElement *sink() const { return sink_; }
    QByteArray streamId() const { return streamId_; }

    void setGains(Gains gains);
    Gains gains() const { return gains_; }

    // The media players' law: volume 0..100 on a cubic curve (equal steps sound like equal
    // steps of loudness), balance 0 fully left .. 50 centre .. 100 fully right, where one side
    // is attenuated and the other left as it is.
    static Gains playerGains(int volume, int balance);

private:
    void apply();
    void releaseElements();

    QByteArray role_;
    QByteArray streamId_;
    Panning panning_;
    Path path_ = Path::InPipeline;
    Gains gains_;
    // Of the last tail; each holds a reference of ours.
    GstElement *volume_ = nullptr;
    GstElement *panorama_ = nullptr;
    GstElement *sink_ = nullptr;
    // While the server has not answered yet: look again, so the level lands on the right path.
    QTimer settle_;
};
