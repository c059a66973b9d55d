// The panel's feature writes to the chip. Each opens its own HID handle by the device
// state's IDs, makes its register transactions, sends the commit and closes the handle on
// every path; a failing step ends the write without a commit. Results are 0 or the failing
// step, named per write.
#pragma once

#include <cstdint>

#include "panel/device/device_state.h"
#include "platform/hid.h"

namespace panel::device {

// The results of the feature writes, one set per write; 0 is done in each.
namespace eq_flag_write {
inline constexpr int kDone = 0;
inline constexpr int kNoHandle = 1;
inline constexpr int kReadFailed = 2;
inline constexpr int kWriteFailed = 3;
inline constexpr int kCommitFailed = 4;
}  // namespace eq_flag_write
namespace dsp_enable_write {  // also the 3D path write (register 0x18A, the 3D record)
inline constexpr int kDone = 0;
inline constexpr int kNoHandle = 1;
inline constexpr int kReadFailed = 2;     // enable 1
inline constexpr int kWriteFailed = 3;    // enable 1
inline constexpr int kRecordFailed = 4;   // enable 1: the EQ (3D) record
inline constexpr int kOffReadFailed = 5;  // enable 0
inline constexpr int kOffWriteFailed = 6;
inline constexpr int kCommitFailed = 7;
}  // namespace dsp_enable_write
namespace band_write {
inline constexpr int kDone = 0;
inline constexpr int kNoHandle = 1;  // also a band outside 0..4
inline constexpr int kLowFailed = 2;
inline constexpr int kHighFailed = 3;  // band 4: reading 0x129
inline constexpr int kFlagsWriteFailed = 4;
inline constexpr int kCommitFailed = 5;
}  // namespace band_write
namespace preset_write {
inline constexpr int kDone = 0;
inline constexpr int kNoHandle = 1;
inline constexpr int kRecordFailed = 2;
inline constexpr int kCommitFailed = 3;
}  // namespace preset_write
namespace fbm_write {
inline constexpr int kDone = 0;
inline constexpr int kNotPacked = 1;
inline constexpr int kNoHandle = 2;
inline constexpr int kReadFailed = 3;
inline constexpr int kWriteFailed = 4;
inline constexpr int kCommitFailed = 5;
}  // namespace fbm_write
namespace three_d_write {
inline constexpr int kDone = 0;
inline constexpr int kNoHandle = 1;
inline constexpr int kReadFailed = 2;
inline constexpr int kWriteFailed = 3;
inline constexpr int kLeftFailed = 4;
inline constexpr int kRightFailed = 5;
inline constexpr int kNotPacked = 6;
inline constexpr int kCommitFailed = 7;
}  // namespace three_d_write
namespace led_write {
inline constexpr int kDone = 0;
inline constexpr int kNoHandle = 1;
inline constexpr int kPinsFailed = 2;
inline constexpr int kCommitFailed = 3;
}  // namespace led_write

// Sets the current record's bypass flag to !eqEnable; with SyncOn, register 0x129 bit 7.
// Results: eq_flag_write.
int WriteEqBypass(platform::Hid& hid, DeviceState& state, int eqEnable);
// Sets the current record's 3D flag; with SyncOn, register 0x129 bit 4. Results as above.
int Write3DEnable(platform::Hid& hid, DeviceState& state, int enable);
// Enable 1: register 0x100 read and written, then the EQ record; enable 0 (only while
// HidDevice is open): 0x100 read and written. Results: dsp_enable_write.
int WriteDspEnable(platform::Hid& hid, DeviceState& state, int enable);
// Enable 1: register 0x18A read and written, then the 3D record; enable 0 (only while
// HidDevice is open): 0x18A read and written keeping only bit 2. Results: dsp_enable_write.
int Write3DPath(platform::Hid& hid, DeviceState& state, int enable);
// Band k (0..4) of the current record; with apply 1, first the EQ-bypass write with eqEnable,
// then the band's registers. Results: band_write.
int WriteBand(platform::Hid& hid, DeviceState& state, int band, int apply, int eqEnable);
// Preset n (1..4) becomes the current record; written with SyncOn and no profile being
// saved. Results: preset_write.
int WritePreset(platform::Hid& hid, DeviceState& state, int preset);
// The FBM bit packed into the image and written to 0x18A. Results: fbm_write.
int WriteFbm(platform::Hid& hid, DeviceState& state, int fbm);
// The current 3D coefficients; with apply 1 the FBM bit and both sides, then the record
// packed into the image. Results: three_d_write.
int WriteThreeD(platform::Hid& hid, DeviceState& state, int apply);
// LED on: the pins are read back (the chip drives the LED again); off: all ten pins 0.
// Results: led_write.
int WriteLed(platform::Hid& hid, DeviceState& state, int ledOn);
// The DSP control register cleared on an open handle (the shutdown sequence commits later).
int WriteShutdownRegister(platform::Hid& hid, HidDevice device);

}  // namespace panel::device
