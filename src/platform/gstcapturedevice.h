#pragma once

#include "platform/capturedevice.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class GstPipelineOwner;

typedef struct _GstElement GstElement;
typedef struct _GstDevice GstDevice;
typedef struct _GstBuffer GstBuffer;
typedef struct _GstPad GstPad;
typedef struct _GstMessage GstMessage;

// The system's sound inputs through GStreamer: the default one is pulsesrc (PulseAudio
// and PipeWire alike; autoaudiosrc where it is missing), others come from GstDeviceMonitor
// (Audio/Source). $VANTREL_CAPTURE_DEVICE names another default input: a source name of
// the sound server (a sink's monitor, "vantrel_null.monitor") or, when it holds a space,
// a GStreamer source description ("audiotestsrc is-live=true wave=silence").
//
// open() builds the chain and returns; the input starts on the pipeline owner's worker. A
// start that fails comes to the listener as failed(), an input that stays silent as
// noSound(), both on the UI thread.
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
    bool isOpen() const override { return open_; }

    // A new source element for input `device` as open() would use it, for pipelines
    // that record from the same inputs; nullptr (and why) when it cannot be made.
    GstElement *createSource(int device, QString *error = nullptr) const;

    // How long an input may stay silent after it started before noSound() is said.
    static constexpr int kNoSoundMs = 3000;
    // How often an input that broke off after it had delivered (the sound server restarted)
    // is opened again, until it runs or is closed.
    static constexpr int kRetryMs = 1000;

private:
    static void onHandoff(GstElement *, GstBuffer *buffer, GstPad *, void *self);
    void handle(GstMessage *message);
    void clearDevices();

    std::unique_ptr<GstPipelineOwner> owner_;
    // UI thread.
    bool open_ = false;
    int device_ = -1;                  // what the last open() asked for
    CaptureFormat format_;
    bool retrying_ = false;            // the input broke off after it had delivered
    quint64 opens_ = 0;                // every open() and close(): a retry of an older one is dropped
    std::atomic<bool> delivered_{false}; // set on the streaming thread
    std::vector<GstDevice *> devices_; // from the last deviceNames(), one reference each

    std::mutex listenerLock_; // held while the listener hears a buffer, so close() ends that
    Listener *listener_ = nullptr;
};
