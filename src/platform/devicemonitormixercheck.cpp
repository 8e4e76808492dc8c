#include "platform/devicemonitormixercheck.h"

#include <QtGlobal>
#include <gst/gst.h>

bool DeviceMonitorMixerCheck::open()
{
    if (!qEnvironmentVariableIsEmpty("VANTREL_AUDIO_SINK"))
        return true;
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);

    GstDeviceMonitor *monitor = gst_device_monitor_new();
    gst_device_monitor_add_filter(monitor, "Audio/Sink", nullptr);
    // Starting fills each provider's list once and gives up at once when no sound server
    // answers, so this does not wait on the audio system.
    const bool started = gst_device_monitor_start(monitor);
    GList *devices = gst_device_monitor_get_devices(monitor);
    const bool any = devices != nullptr;
    g_list_free_full(devices, gst_object_unref);
    if (started)
        gst_device_monitor_stop(monitor);
    gst_object_unref(monitor);
    return any;
}
