// The owning wrappers the device code holds, declared beside their ports: each gives its
// handle back through the port that handed it out, on every path.
#pragma once

#include "platform/audio_endpoints.h"
#include "platform/hid.h"
#include "platform/services.h"

namespace panel::device {

using platform::AudioObject;
using platform::HidHandle;
using platform::ServiceHandle;

}  // namespace panel::device
