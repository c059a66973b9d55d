// The owning wrappers the device code holds, declared beside their ports (the open HID
// interface with its report lengths in hid_device.h): each gives its handle back through the
// port that handed it out, on every path.
#pragma once

#include "panel/device/hid_device.h"
#include "platform/audio_endpoints.h"
#include "platform/services.h"

namespace panel::device {

using platform::AudioObject;
using platform::ServiceHandle;

}  // namespace panel::device
