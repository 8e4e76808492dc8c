/*
 * Shuts a pipeline down in order: to NULL first, then its bus hook removed, then the caller's
 * reference and pointer dropped.
 */
#include "platform/gstpipelinerelease.h"

void releasePipeline(GstElement *&pipeline)
{
    if (!pipeline)
        return;
    gst_element_set_state(pipeline, GST_STATE_NULL);
    GstBus *bus = gst_element_get_bus(pipeline);
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(pipeline);
    pipeline = nullptr;
}
