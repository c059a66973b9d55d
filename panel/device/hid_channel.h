// The HID report channel: finding the chip's HID interface and the register and pin
// primitives on an open handle, with the EQ and 3D record writes built from them.
#pragma once

#include <array>
#include <cstdint>

#include "panel/device/device_handles.h"
#include "panel/device/hid_protocol.h"
#include "panel/device/records.h"
#include "platform/hid.h"

namespace panel::device {

// The first present HID interface with both IDs, in enumeration order, with its report
// lengths; empty when none. Found by the port's own locator when it has one (a HidCache
// opens the interface found last directly while it still opens), else by the plain search.
HidHandle HidOpen(platform::Hid& hid, std::uint16_t vendorId, std::uint16_t productId);

namespace register_write {
inline constexpr int kDone = 0;
inline constexpr int kNoOutputLength = 1;
inline constexpr int kAddressFailed = 2;  // the set-address report
inline constexpr int kDataFailed = 3;     // the data report
}  // namespace register_write
namespace register_read {
inline constexpr int kDone = 0;
inline constexpr int kNoOutputLength = 1;
inline constexpr int kAddressFailed = 2;
inline constexpr int kNoInputLength = 3;
inline constexpr int kInputFailed = 4;
}  // namespace register_read
namespace commit {
inline constexpr int kDone = 0;
inline constexpr int kNoOutputLength = 1;
inline constexpr int kReportFailed = 2;
}  // namespace commit
namespace pins_read {
inline constexpr int kDone = 0;
inline constexpr int kNoOutputLength = 1;
inline constexpr int kOutputTooShort = 2;  // 4 bytes or less
inline constexpr int kReportFailed = 3;
inline constexpr int kNoInputLength = 4;
inline constexpr int kInputTooShort = 5;
inline constexpr int kInputFailed = 6;
}  // namespace pins_read
namespace pins_write {
inline constexpr int kDone = 0;
inline constexpr int kNoOutputLength = 1;
inline constexpr int kOutputTooShort = 2;
inline constexpr int kReportFailed = 3;
}  // namespace pins_write
namespace eq_record_write {
inline constexpr int kDone = 0;  // else 1 .. 10: the number of the failing register write
}
namespace three_d_record_write {
inline constexpr int kDone = 0;
inline constexpr int kControlReadFailed = 1;
inline constexpr int kControlWriteFailed = 2;
inline constexpr int kLeftFailed = 3;
inline constexpr int kRightFailed = 4;
}  // namespace three_d_record_write
namespace coefficients_write {
inline constexpr int kDone = 0;
inline constexpr int kAboveFifteen = 1;  // alpha or beta
inline constexpr int kWriteFailed = 2;
}  // namespace coefficients_write

// Results: register_write.
[[nodiscard]] int HidWriteRegister(platform::Hid& hid, HidDevice device, std::uint16_t address,
                                   std::uint8_t value);
// Results: register_read.
[[nodiscard]] int HidReadRegister(platform::Hid& hid, HidDevice device, std::uint16_t address,
                                  std::uint8_t& value);
// Results: commit.
[[nodiscard]] int HidCommit(platform::Hid& hid, HidDevice device);

using Pins = std::array<std::uint8_t, 10>;  // 0/1 each
// Results: pins_read.
[[nodiscard]] int HidGpioRead(platform::Hid& hid, HidDevice device, Pins& pins);
// Results: pins_write.
[[nodiscard]] int HidGpioWrite(platform::Hid& hid, HidDevice device, const Pins& pins);

// The ten register writes of the record; results: eq_record_write.
[[nodiscard]] int WriteEqRecord(platform::Hid& hid, HidDevice device, const EqRecord& record);
// 0x18A read and written with the FBM bit, then 0x18B and 0x18C; results:
// three_d_record_write.
[[nodiscard]] int Write3DRecord(platform::Hid& hid, HidDevice device, const ThreeDRecord& record);

// The coefficient register of each side.
enum class Side : std::uint16_t {
    Left = proto::kLeftCoefficients,
    Right = proto::kRightCoefficients
};
// Results: coefficients_write.
[[nodiscard]] int WriteCoefficients(platform::Hid& hid, HidDevice device, Side side,
                                    std::uint8_t alpha, std::uint8_t beta);

}  // namespace panel::device
