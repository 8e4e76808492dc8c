/*
 * Answers whether there is any audio output by listing GStreamer's Audio/Sink devices on a serial
 * worker, so the caller rarely waits. The constructor queues the first probe and keeps its future.
 * The first open() takes that answer, blocking until it arrives; later calls return the cached
 * answer and queue at most one refresh a second. With VANTREL_AUDIO_SINK set, no probe is made and
 * every call passes.
 */
#include "platform/devicemonitormixercheck.h"

#include "platform/gstdevices.h"
#include "platform/serialworker.h"

#include <QtGlobal>
#include <gst/gst.h>

namespace {
constexpr qint64 kFreshMs = 1000; // an answer this young is given again without asking
}

DeviceMonitorMixerCheck::DeviceMonitorMixerCheck() : worker_(std::make_unique<SerialWorker>())
{
    if (!qEnvironmentVariableIsEmpty("VANTREL_AUDIO_SINK"))
        return;
    auto answer = std::make_shared<std::promise<bool>>();
    first_ = answer->get_future().share();
    age_.start();
    worker_->post([answer] { answer->set_value(probe()); });
}

DeviceMonitorMixerCheck::~DeviceMonitorMixerCheck() = default;

bool DeviceMonitorMixerCheck::probe()
{
    std::vector<GstDevice *> devices = GstDevices::list("Audio/Sink");
    // The devices are only counted, so each reference from the list is released before answering.
    for (GstDevice *device : devices)
        gst_object_unref(device);
    return !devices.empty();
}

std::shared_future<bool> DeviceMonitorMixerCheck::firstAnswer() const
{
    if (first_.valid())
        return first_;
    // Without a first probe, a future that already holds true is returned.
    std::promise<bool> given; // a sink named by hand passes, as open() says
    given.set_value(true);
    return given.get_future().share();
}

bool DeviceMonitorMixerCheck::open()
{
    if (!qEnvironmentVariableIsEmpty("VANTREL_AUDIO_SINK"))
        return true;
    if (answer_.load() < 0) {
        if (first_.valid()) {
            // This get() blocks until the worker's first probe has finished.
            answer_ = first_.get() ? 1 : 0;
        } else {
            answer_ = probe() ? 1 : 0;
            age_.start();
        }
    } else if (age_.elapsed() >= kFreshMs && !asking_.exchange(true)) {
        age_.start();
        worker_->post([this] {
            answer_ = probe() ? 1 : 0;
            asking_ = false;
        });
    }
    // While a refresh runs, the previous answer stands.
    return answer_.load() == 1;
}
