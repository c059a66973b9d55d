// Owning wrappers for handles the device code holds: each gives its handle back through the
// port that handed it out, on every path.
#pragma once

#include "platform/audio_endpoints.h"
#include "platform/hid.h"
#include "platform/port_handle.h"
#include "platform/services.h"
#include "platform/types.h"

namespace panel::device {

template <typename Port, auto GiveBack>
using PortHandle = platform::PortHandle<Port, GiveBack>;

// An open HID interface (CloseHandle).
using HidHandle = PortHandle<platform::Hid, &platform::Hid::Close>;
// A COM object of the audio endpoint port (IUnknown::Release).
using AudioObject = PortHandle<platform::AudioEndpoints, &platform::AudioEndpoints::Release>;
// A service manager or service (CloseServiceHandle).
using ServiceHandle = PortHandle<platform::Services, &platform::Services::Close>;

}  // namespace panel::device
