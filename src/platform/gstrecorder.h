#pragma once

#include "platform/filereads.h"
#include "platform/gstcapturedevice.h"
#include "platform/recorder.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <mutex>

class GstPipelineOwner;
typedef struct _GstPadProbeInfo GstPadProbeInfo;
typedef struct _GstMessage GstMessage;

// Takes through GStreamer: source -> volume -> pitch (soundtouch) -> lamemp3enc, avenc_wmav2
// in asfmux, or wavenc -> filesink. The inputs are the capture device's (the same choice and
// $VANTREL_CAPTURE_DEVICE override as the VU meter). A take is written to a hidden ".part"
// file beside its target and renamed over it only when complete. Pause drops what comes in
// and the timestamps after it follow on, so the file holds no paused stretch. The pipeline
// starts, stops and is let go of on its owner's worker: a take that starts right after a
// stop queues behind the completion of the one before, and the UI thread waits for neither.
class GstRecorder : public Recorder
{
public:
    GstRecorder();
    ~GstRecorder() override;
    GstRecorder(const GstRecorder &) = delete;
    GstRecorder &operator=(const GstRecorder &) = delete;

    QStringList deviceNames() override;
    QStringList inputNames(int device) override;
    QVector<WmaProfile> wmaProfiles() const override;

    void setListener(Listener *listener) override { listener_ = listener; }
    bool start(const RecordSettings &settings, QString *error) override;
    void stop() override;
    void pause() override;
    void resume() override;
    bool isRecording() const override { return running_ && !stopping_; }
    bool isPaused() const override { return paused_.load(); }
    double recordedSeconds() const override { return double(framesOut_.load()) / rate_; }
    void setVolume(double volume) override;
    void setPitch(int pitch) override;
    void latestWave(QVector<float> &left, QVector<float> &right) const override;

    // The temporary file a take to `target` is written to.
    static QString partFile(const QString &target);

private:
    struct TakeEnd; // the end of one take's stream, as its file sink saw it

    static int onRawBuffer(GstPad *pad, GstPadProbeInfo *info, void *self);
    void handle(GstMessage *message); // UI thread, the current take's messages
    bool build(const RecordSettings &settings, QString *why);
    void failed(quint64 take, const QString &why);
    void refused(quint64 take, const QString &why); // the take never began
    void finish(quint64 take, const QString &error);
    // Lets go of the take's pipeline and completes its file on the worker, after the end of
    // its stream when `waitForEnd`; the listener hears of it on the UI thread. Returns at once.
    void complete(const QString &error, bool waitForEnd);
    void teardown();

    GstCaptureDevice inputs_;
    QStringList deviceNames_;
    Listener *listener_ = nullptr;
    QObject context_; // queued calls from the worker land on the UI thread here
    FileReads reads_; // the part file's first open
    std::unique_ptr<GstPipelineOwner> owner_;

    // UI thread only.
    bool running_ = false; // a take's pipeline is up
    GstElement *volume_ = nullptr; // in the current take's pipeline
    GstElement *pitch_ = nullptr;
    RecordSettings settings_;
    bool stopping_ = false;
    bool begun_ = false; // the part file is made and the take asked to play
    std::shared_ptr<TakeEnd> end_; // the current take's
    quint64 take_ = 0; // numbers the takes, so a late message of an old one is dropped

    // Streaming thread, while a pipeline runs.
    std::atomic<bool> paused_{false};
    std::atomic<quint64> framesOut_{0};
    int rate_ = 44100; // set before the pipeline starts
    int channels_ = 2;

    mutable std::mutex waveMutex_; // guards the two rings
    QVector<float> waveLeft_, waveRight_;
    int waveNext_ = 0;
};
