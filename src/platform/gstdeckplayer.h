#pragma once

#include "platform/deckplayer.h"
#include "platform/gstpipelineowner.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <optional>

typedef struct _GstElement GstElement;
typedef struct _GstMessage GstMessage;
typedef struct _GstFFTF32 GstFFTF32;

// One deck on its own GStreamer pipeline, run by a GstPipelineOwner:
//   uridecodebin ! audioconvert ! audioresample ! F32 stereo 44.1 kHz ! volume ! audioconvert ! sink
// Looping uses segment seeks: at the end of the segment the stream is sent back to its
// start without a flush, so the sink never runs dry and no reload happens.
//
// Every state change and seek runs on the owner's worker; its bus messages come back to the
// UI thread stamped with the load they belong to. The getters only read what is known. A pad
// probe in front of the volume keeps the newest 512 mono samples for the spectrum; the FFT
// runs on the UI thread when asked.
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

    void handle(GstMessage *message);
    void applyVolume();
    void recover(); // loads the track lost with its output again

    GstPipelineOwner owner_;
    GstElement *volume_ = nullptr;   // in the owner's pipeline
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
    QMutex samplesLock_; // guards ring_, ringAt_ and ringFill_
    std::array<float, kFftSize> ring_{};
    int ringAt_ = 0;   // where the next sample goes
    int ringFill_ = 0; // samples held, up to kFftSize
};
