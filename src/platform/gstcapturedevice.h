#pragma once

#include "platform/capturedevice.h"

#include <condition_variable>
#include <mutex>
#include <vector>

typedef struct _GstElement GstElement;
typedef struct _GstDevice GstDevice;
typedef struct _GstBuffer GstBuffer;
typedef struct _GstPad GstPad;
typedef struct _GstBus GstBus;
typedef struct _GstMessage GstMessage;

// The system's sound inputs through GStreamer: the default one is pulsesrc (PulseAudio
// and PipeWire alike; autoaudiosrc where it is missing), others come from GstDeviceMonitor
// (Audio/Source). $VANTREL_CAPTURE_DEVICE names another default input: a source name of
// the sound server (a sink's monitor, "vantrel_null.monitor") or, when it holds a space,
// a GStreamer source description ("audiotestsrc is-live=true wave=silence").
class GstCaptureDevice : public CaptureDevice
{
public:
    GstCaptureDevice();
    ~GstCaptureDevice() override;
    GstCaptureDevice(const GstCaptureDevice &) = delete;
    GstCaptureDevice &operator=(const GstCaptureDevice &) = delete;

    QStringList deviceNames() override;
    bool open(int device, const CaptureFormat &format, Listener *listener,
              QString *error = nullptr) override;
    void close() override;
    bool isOpen() const override { return pipeline_ != nullptr; }

    // A new source element for input `device` as open() would use it, for pipelines
    // that record from the same inputs; nullptr (and why) when it cannot be made.
    GstElement *createSource(int device, QString *error = nullptr) const;

private:
    enum class Start { Waiting, Running, Failed };

    static void onHandoff(GstElement *, GstBuffer *buffer, GstPad *, void *self);
    static int onBusMessage(GstBus *, GstMessage *message, void *self);
    void clearDevices();
    void teardown();

    GstElement *pipeline_ = nullptr;   // owned; set only on the UI thread
    Listener *listener_ = nullptr;     // read on GStreamer's threads while pipeline_ runs
    std::vector<GstDevice *> devices_; // from the last deviceNames(), one reference each

    // The first buffer or the first error ends the wait in open().
    std::mutex startMutex_;
    std::condition_variable startChanged_;
    Start start_ = Start::Waiting;
    QString startError_;
};
