/*
 * Lists the devices of one class by starting a short-lived device monitor. Each device found gets
 * its own reference before the monitor's list is freed, and the monitor is stopped only if it
 * started. The caller owns the returned references.
 */
#include "platform/gstdevices.h"

#include "platform/gstpipelineowner.h"

#include <gst/gst.h>

std::vector<GstDevice *> GstDevices::list(const char *deviceClass)
{
    GstPipelineOwner::ensure();
    GstDeviceMonitor *monitor = gst_device_monitor_new();
    gst_device_monitor_add_filter(monitor, deviceClass, nullptr);
    const bool started = gst_device_monitor_start(monitor);
    GList *found = gst_device_monitor_get_devices(monitor);
    std::vector<GstDevice *> devices;
    for (GList *l = found; l; l = l->next)
        devices.push_back(GST_DEVICE(gst_object_ref(l->data)));
    g_list_free_full(found, gst_object_unref);
    if (started)
        gst_device_monitor_stop(monitor);
    gst_object_unref(monitor);
    return devices;
}
