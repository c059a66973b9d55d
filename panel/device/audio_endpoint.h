// The device's microphone on the Windows side: finding its capture device and endpoint, and
// volume, mute and boost through Core Audio (Vista and later, OsClass 6) or the wave mixer
// (older Windows).
//
// Results: on the Core Audio path 0 done, 1 no endpoint, higher the failing step (the
// boost walk 2..10), or the failing call's HRESULT where the call's own result is passed
// on. On the mixer path 1 done and 0 not found or failed.
#pragma once

#include <cstdint>
#include <string>

#include "panel/device/device_state.h"
#include "platform/platform.h"

namespace panel::device {

inline constexpr std::uint8_t kOsClassVista = 6;

// "\\?\USB#VID_VVVV&PID_PPPP".
std::wstring UsbPathPrefix(std::uint16_t vendorId, std::uint16_t productId);
// Description of the DirectSound capture device whose interface path begins with the USB
// path prefix (any case); empty when none does. Cut to 259 characters.
std::wstring FindCaptureDescription(platform::AudioEndpoints& audio, std::uint16_t vendorId,
                                    std::uint16_t productId);
// The first active capture endpoint whose friendly name contains the capture description,
// with the COM initialisation it was found in.
CaptureEndpoint FindCaptureEndpoint(platform::AudioEndpoints& audio, std::uint16_t vendorId,
                                    std::uint16_t productId);

[[nodiscard]] int GetMicVolume(const platform::Platform& api, DeviceState& state,
                               unsigned& percent);
int SetMicVolume(const platform::Platform& api, DeviceState& state, unsigned percent);
[[nodiscard]] int GetMicMute(const platform::Platform& api, DeviceState& state, int& mute);
int SetMicMute(const platform::Platform& api, DeviceState& state, int mute);
[[nodiscard]] int GetMicBoost(const platform::Platform& api, DeviceState& state, int& boost);
int SetMicBoost(const platform::Platform& api, DeviceState& state, int boost);

}  // namespace panel::device
