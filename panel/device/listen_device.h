// The listen-to-this-device switch of the device's capture endpoint, written into the
// endpoint's stored properties (the audio service reads them when it starts).
#pragma once

#include <cstdint>

#include "platform/registry.h"

namespace panel::device {

// Every capture endpoint whose device-path property names both IDs (as "%x" text, after its
// first character) gets the listen value, on or off, in both of its listen properties.
void SetListenToDevice(platform::Registry& registry, int on, std::uint16_t vendorId,
                       std::uint16_t productId);

// The 16-byte listen value.
platform::Bytes ListenValue(int on);

}  // namespace panel::device
