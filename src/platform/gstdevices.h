#pragma once

#include <vector>

typedef struct _GstDevice GstDevice;

namespace GstDevices {

// The devices of one class ("Audio/Source", "Audio/Sink") the audio system reports now,
// one reference each. Starting the monitor fills each provider's list once and gives up at
// once when no sound server answers, so this does not wait on the audio system.
std::vector<GstDevice *> list(const char *deviceClass);

} // namespace GstDevices
