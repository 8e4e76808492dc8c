#pragma once

#include "platform/deckplayer.h"
#include "platform/gstaudiooutput.h"
#include "platform/gstpipelineowner.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <memory>
#include <optional>
#include <vector>

typedef struct _GstElement GstElement;
typedef struct _GstMessage GstMessage;
typedef struct _GstFFTF32 GstFFTF32;

// One deck on its own GStreamer pipeline, run by a GstPipelineOwner:
//   uridecodebin ! audioconvert ! audioresample ! F32 stereo 44.1 kHz ! GstAudioOutput's tail
// The tail plays on the sound server with a long buffer where it can, the deck's volume then
// being the stream's volume on the server, heard at once. Looping uses segment seeks: at the
// end of the segment the stream is sent back to its start without a flush, so the sink never
// runs dry and no reload happens.
//
// Every state change and seek runs on the owner's worker; its bus messages come back to the
// UI thread stamped with the load they belong to. The getters only read what is known. A pad
// probe in front of the output keeps the last seconds of mono samples with their running
// time, as much as the sink may hold ahead; the spectrum takes the 512 samples being heard
// now out of them, and runs the FFT on the UI thread when asked.
class GstDeckPlayer : public QObject, public DeckPlayer
{
    Q_OBJECT
public:
    // `role` names the deck's stream on the sound server ("deck1", "deck2").
    explicit GstDeckPlayer(const QByteArray &role = "deck", QObject *parent = nullptr);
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
    // Samples kept for the spectrum: more than the longest sink buffer holds ahead.
    static constexpr int kRingFrames = 1 << 17; // about 3 s
    // How often a deck whose output went away (the sound server restarted) loads its track
    // again, at the position it had, until it plays or something else is loaded.
    static constexpr int kRetryMs = 1000;

private:
    friend struct GstDeckHooks; // the callbacks GStreamer calls on its own threads

    void handle(GstMessage *message);
    void applyVolume();
    void recover(); // loads the track lost with its output again
    // The running time of the sound heard now; nothing when it cannot be told.
    std::optional<quint64> heardRunningTime() const; // ns

    GstPipelineOwner owner_;
    GstAudioOutput output_;
    GstFFTF32 *fft_ = nullptr;       // owned

    // UI thread only.
    int volumePercent_ = 100;          // 0..100
    bool wantPlaying_ = false;
    bool segmentStarted_ = false;      // the first looping segment has been asked for
    std::optional<double> length_;     // seconds, once known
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
    QMutex samplesLock_; // guards everything below
    std::vector<float> ring_ = std::vector<float>(kRingFrames);
    int ringAt_ = 0;   // where the next sample goes
    int ringFill_ = 0; // samples held, up to kRingFrames
    // Running time just after the newest sample, ns; GST_CLOCK_TIME_NONE: not known.
    quint64 ringEnd_ = ~quint64(0);
    struct Segment;                       // the stream's current segment, from its events
    std::unique_ptr<Segment> segment_;
};
