// The HID report channel: finding the chip's HID interface and the register and pin
// primitives on an open handle, with the EQ and 3D record writes built from them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "panel/device/device_handles.h"
#include "panel/device/records.h"
#include "platform/hid.h"

namespace panel::device {

// The first present HID interface with both IDs, in enumeration order; empty when none.
// Through a HidCache, the interface found last is opened directly while it still opens.
HidHandle HidOpen(platform::Hid& hid, std::uint16_t vendorId, std::uint16_t productId);
// The search itself: every present interface opened in turn until the IDs match; that
// handle (0 when none) with its path and attributes.
platform::Handle FindHidInterface(platform::Hid& hid, std::uint16_t vendorId,
                                  std::uint16_t productId, std::wstring& path,
                                  platform::HidAttributes& attributes);

// 0 done; 1 no output length; 2 set-address report failed; 3 data report failed.
[[nodiscard]] int HidWriteRegister(platform::Hid& hid, platform::Handle device,
                                   std::uint16_t address, std::uint8_t value);
// 0 done; 1 no output length; 2 set-address report failed; 3 no input length;
// 4 input report failed.
[[nodiscard]] int HidReadRegister(platform::Hid& hid, platform::Handle device,
                                  std::uint16_t address, std::uint8_t& value);
// 0 done; 1 no output length; 2 report failed.
[[nodiscard]] int HidCommit(platform::Hid& hid, platform::Handle device);

using Pins = std::array<std::uint8_t, 10>;  // 0/1 each
// 0 done; 1 no output length; 2 output length 4 or less; 3 report failed; 4 no input length;
// 5 input length 4 or less; 6 input report failed.
[[nodiscard]] int HidGpioRead(platform::Hid& hid, platform::Handle device, Pins& pins);
// 0 done; 1 no output length; 2 output length 4 or less; 3 report failed.
[[nodiscard]] int HidGpioWrite(platform::Hid& hid, platform::Handle device, const Pins& pins);

// The ten register writes of the record; 0 done or k = 1..10 for the failing write.
[[nodiscard]] int WriteEqRecord(platform::Hid& hid, platform::Handle device,
                                const EqRecord& record);
// 0 done; 1 reading 0x18A failed; 2 writing 0x18A failed; 3 writing 0x18B failed;
// 4 writing 0x18C failed.
[[nodiscard]] int Write3DRecord(platform::Hid& hid, platform::Handle device,
                                const ThreeDRecord& record);

enum class Side : std::uint16_t { Left = 0x18B, Right = 0x18C };
// 1 alpha or beta above 15; 2 the write failed; 0 done.
[[nodiscard]] int WriteCoefficients(platform::Hid& hid, platform::Handle device, Side side,
                                    std::uint8_t alpha, std::uint8_t beta);

}  // namespace panel::device
