#include "platform/devicemonitormixercheck.h"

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
    first_ = answer->get_future();
    age_.start();
    worker_->post([answer] { answer->set_value(probe()); });
}

DeviceMonitorMixerCheck::~DeviceMonitorMixerCheck() = default;

bool DeviceMonitorMixerCheck::probe()
{
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    GstDeviceMonitor *monitor = gst_device_monitor_new();
    gst_device_monitor_add_filter(monitor, "Audio/Sink", nullptr);
    // Starting fills each provider's list once and gives up at once when no sound server
    // answers.
    const bool started = gst_device_monitor_start(monitor);
    GList *devices = gst_device_monitor_get_devices(monitor);
    const bool any = devices != nullptr;
    g_list_free_full(devices, gst_object_unref);
    if (started)
        gst_device_monitor_stop(monitor);
    gst_object_unref(monitor);
    return any;
}

bool DeviceMonitorMixerCheck::open()
{
    if (!qEnvironmentVariableIsEmpty("VANTREL_AUDIO_SINK"))
        return true;
    if (answer_.load() < 0) {
        if (first_.valid()) {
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
    return answer_.load() == 1;
}
