#pragma once

#include "platform/gstcapturedevice.h"
#include "platform/recorder.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <mutex>

typedef struct _GstPadProbeInfo GstPadProbeInfo;

// Takes through GStreamer: source -> volume -> pitch (soundtouch) -> lamemp3enc, avenc_wmav2
// in asfmux, or wavenc -> filesink. The inputs are the capture device's (the same choice and
// $VANTREL_CAPTURE_DEVICE override as the VU meter). A take is written to a hidden ".part"
// file beside its target and renamed over it only when complete. Pause drops what comes in
// and the timestamps after it follow on, so the file holds no paused stretch.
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
    bool isRecording() const override { return pipeline_ != nullptr && !stopping_; }
    bool isPaused() const override { return paused_.load(); }
    double recordedSeconds() const override { return double(framesOut_.load()) / rate_; }
    void setVolume(double volume) override;
    void setPitch(int pitch) override;
    void latestWave(QVector<float> &left, QVector<float> &right) const override;

    // The temporary file a take to `target` is written to.
    static QString partFile(const QString &target);

private:
    static int onRawBuffer(GstPad *pad, GstPadProbeInfo *info, void *self);
    static int onBusMessage(GstBus *bus, GstMessage *message, void *self);
    bool build(const RecordSettings &settings, QString *why);
    void failed(quint64 take, const QString &why); // UI thread
    void finish(quint64 take, const QString &error); // UI thread, after the end of stream
    // Ends the take now, waiting for the encoder's last frames (a stop just before a new
    // start, or the program's end).
    void finishNow();
    void teardown();

    GstCaptureDevice inputs_;
    QStringList deviceNames_;
    Listener *listener_ = nullptr;
    QObject context_; // queued calls from GStreamer's threads land on the UI thread here

    // Set and torn down on the UI thread only.
    GstElement *pipeline_ = nullptr;
    GstElement *volume_ = nullptr;
    GstElement *pitch_ = nullptr;
    RecordSettings settings_;
    bool stopping_ = false;
    std::atomic<quint64> take_{0}; // numbers the takes, so a late message of an old one is dropped

    // Streaming thread, while a pipeline runs.
    std::atomic<bool> paused_{false};
    std::atomic<quint64> framesOut_{0};
    int rate_ = 44100; // set before the pipeline starts
    int channels_ = 2;

    mutable std::mutex waveMutex_; // guards the two rings
    QVector<float> waveLeft_, waveRight_;
    int waveNext_ = 0;

    std::mutex endMutex_; // the end of stream or the first error, for a stop that waits
    std::condition_variable endChanged_;
    bool ended_ = false;
    QString lastError_;
};
