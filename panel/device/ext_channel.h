// The extension driver's control channel: the probe that names its control device and the
// four buffered requests. Each request opens the device by the name of the last probe,
// makes one exchange and closes it again.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "panel/device/device_state.h"
#include "platform/platform.h"

namespace panel::device {

namespace ext {
inline constexpr std::uint32_t kControlWord = 0x00223028;
inline constexpr std::uint32_t kEffect = 0x002230F0;
inline constexpr std::uint32_t kVirtual = 0x00223140;
inline constexpr std::uint32_t kStatus = 0x00223190;
inline constexpr std::uint32_t kVirtualBlockSize = 72;
}  // namespace ext

using SpeakerBlock = std::array<float, 16>;  // eight level factors, then eight angles

// "\\.\Class#Tonebridge&VVVV&PPPP" with four upper-case hexadecimal digits each.
std::wstring ControlDeviceName(std::uint16_t vendorId, std::uint16_t productId);

namespace probe {
inline constexpr int kOpened = 0;
inline constexpr int kNotOpened = 1;  // after a 100 ms wait
}  // namespace probe
namespace ext_request {
inline constexpr int kDone = 0;
inline constexpr int kOpenFailed = 1;
inline constexpr int kRequestFailed = 2;
inline constexpr int kNothingReturned = 3;  // the control word: no bytes came back
}  // namespace ext_request

// Names the control device after the IDs. Results: probe.
[[nodiscard]] int ProbeExtension(const platform::Platform& api, DeviceState& state,
                                 std::uint16_t vendorId, std::uint16_t productId);
// Results: ext_request; when done, value is replaced by the driver's.
[[nodiscard]] int ExtControlWord(const platform::Platform& api, const DeviceState& state,
                                 std::uint16_t index, std::uint32_t& value);
// Effect code 0 none, 1 Theater, 2 Bathroom, 3 Living room, 4 StoneGallery.
// Results: ext_request.
int ExtSetEffect(const platform::Platform& api, const DeviceState& state, std::uint32_t effect);
// Results: ext_request.
int ExtSetVirtual(const platform::Platform& api, const DeviceState& state, std::uint32_t enable,
                  const SpeakerBlock& block);
// Results: ext_request; when done, the status is the driver's.
[[nodiscard]] int ExtQueryStatus(const platform::Platform& api, const DeviceState& state,
                                 std::uint32_t& status);

}  // namespace panel::device
