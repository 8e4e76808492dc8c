#pragma once

#include <gst/gst.h>

// Stops `pipeline` and lets go of it, with its bus hook taken off first. Going to NULL joins
// the streaming threads, so no hook or handoff runs after this. Sets `pipeline` to null;
// does nothing when it already is.
void releasePipeline(GstElement *&pipeline);
