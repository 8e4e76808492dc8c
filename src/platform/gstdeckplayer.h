#pragma once

#include "platform/deckplayer.h"
#include "platform/gstbusqueue.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <atomic>
#include <optional>

typedef struct _GstElement GstElement;
typedef struct _GstMessage GstMessage;
typedef struct _GstFFTF32 GstFFTF32;

// One deck on its own GStreamer pipeline:
//   uridecodebin ! audioconvert ! audioresample ! F32 stereo 44.1 kHz ! volume ! audioconvert ! sink
// Looping uses segment seeks: at the end of the segment the stream is sent back to its
// start without a flush, so the sink never runs dry and no reload happens.
//
// Bus messages are caught on GStreamer's threads, stamped with the load they belong to and
// queued; the UI thread takes them when woken by a queued call and at the start of every
// public call. A pad probe in front of the volume keeps the newest 512 mono samples for
// the spectrum; the FFT runs on the UI thread when asked.
class GstDeckPlayer : public QObject, public DeckPlayer
{
    Q_OBJECT
public:
    explicit GstDeckPlayer(QObject *parent = nullptr);
    ~GstDeckPlayer() override;

    bool load(const QString &path) override;
    bool hasStream() const override;
    bool play() override;
    void pause() override;
    void resume() override;
    void setVolume(int volume) override;
    std::optional<double> position() const override;
    std::optional<double> length() const override;
    void seek(double seconds) override;
    bool spectrum(Spectrum &out) override;
    void free() override;

    static constexpr int kFftSize = 512;
    static constexpr int kRate = 44100;
    // How often a deck whose output went away (the sound server restarted) loads its track
    // again, at the position it had, until it plays or something else is loaded.
    static constexpr int kRetryMs = 1000;

private:
    friend struct GstDeckHooks; // the callbacks GStreamer calls on its own threads

    void drain();
    void handle(GstMessage *message);
    void segmentSeek(double seconds, bool flush);
    void applyVolume();
    void recover(); // loads the track lost with its output again

    GstElement *pipeline_ = nullptr; // owned; null: no stream
    GstElement *convert_ = nullptr;  // owned by pipeline_; uridecodebin's audio goes here
    GstElement *volume_ = nullptr;   // owned by pipeline_
    GstFFTF32 *fft_ = nullptr;       // owned

    // UI thread only.
    int volumePercent_ = 100;          // 0..100
    bool wantPlaying_ = false;
    bool segmentStarted_ = false;      // the first looping segment has been asked for
    bool settled_ = false;             // prerolled, no seek in flight
    std::optional<double> pendingSeek_; // seconds, applied once settled
    std::optional<double> seekTarget_;  // seconds, the seek in flight
    mutable std::optional<double> length_;
    QString path_; // the track loaded
    // While the output is away: where the track was and whether it played.
    struct Lost
    {
        double at = 0;
        bool playing = false;
        std::optional<double> length;
    };
    std::optional<Lost> lost_;
    QTimer retry_;

    // Shared with GStreamer's threads.
    std::atomic<quint64> generation_{0};
    GstBusQueue bus_{this, [this] { drain(); }};
    QMutex samplesLock_; // guards ring_, ringAt_ and ringFill_
    std::array<float, kFftSize> ring_{};
    int ringAt_ = 0;   // where the next sample goes
    int ringFill_ = 0; // samples held, up to kFftSize
};
