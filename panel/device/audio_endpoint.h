// The device's microphone on the Windows side: finding its capture device and endpoint, and
// volume, mute and boost through Core Audio (Vista and later, OsClass 6) or the wave mixer
// (older Windows).
//
// Results: on the Core Audio path endpoint_call (the failing step), or the failing call's
// HRESULT where the call's own result is passed on; on the mixer path mixer_call.
#pragma once

#include <cstdint>
#include <string>

#include "panel/device/device_state.h"
#include "platform/platform.h"

namespace panel::device {

namespace endpoint_call {
inline constexpr int kDone = 0;
inline constexpr int kNoEndpoint = 1;
inline constexpr int kNoEndpointVolume = 2;  // also the boost walk: no device enumerator
inline constexpr int kNoTopology = 3;
inline constexpr int kNoVolumeSteps = 3;  // the volume read: fewer than two steps
inline constexpr int kNoConnector = 4;
inline constexpr int kNoConnectedId = 5;
inline constexpr int kNoConnectedDevice = 6;
inline constexpr int kNoDeviceTopology = 7;
inline constexpr int kNoSubunitCount = 8;
inline constexpr int kNoSubunit = 9;
inline constexpr int kNoPart = 10;
}  // namespace endpoint_call
namespace mixer_call {
inline constexpr int kFailed = 0;  // also: no control found
inline constexpr int kDone = 1;
}  // namespace mixer_call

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
