// Finding the supported device and showing its state: shared by the start-up and the
// device-change handling of the main window.
#pragma once

#include <string>

#include "panel/model/panel_state.h"

namespace panel::frame {

class TAudioMainForm;

// The reference ID the device-ID group's patterns are matched against.
inline constexpr const wchar_t* kReferenceDeviceId = L"USB\\VID_D47A&PID_7AXX&REV_0100&MI_00";
// Device IDs and paths are parsed from buffers of 256 wide characters.
inline constexpr std::size_t kDeviceIdLimit = 255;

// Loads the USB device-ID group of the program's AudioConfig.cfg and searches the present
// audio-class devices for one of it: the matched ID (cut to its buffer), empty when none.
std::wstring FindSupportedDevice(TAudioMainForm& form);
// VendorId and ProductId from a device ID or path, read from its 256-character buffer.
void TakeDeviceIds(model::MainFormState& state, const std::wstring& deviceId);

// With the device active: the microphone's endpoint found again and, where it has one (or
// the mixer path serves), the gain and switches read back in a short level capture.
void ReadBackMicrophone(TAudioMainForm& form);

// DeviceActiveLabel with the status text of `kind` through its caption record (the skin's font
// and place, made visible); the device-in indicator (Tag 54) drawn with DeviceActive, the
// device-out indicator (Tag 55) with its negation.
void ShowDeviceState(TAudioMainForm& form, model::DeviceStateKind kind);

}  // namespace panel::frame
