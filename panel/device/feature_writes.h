// The panel's feature writes to the chip. Each opens its own HID handle by the device
// state's IDs, makes its register transactions, sends the commit and closes the handle on
// every path; a failing step ends the write without a commit. Results are 0 or the number
// of the failing step as listed.
#pragma once

#include <cstdint>

#include "panel/device/device_state.h"
#include "platform/hid.h"

namespace panel::device {

// Sets the current record's bypass flag to !eqEnable; with SyncOn, register 0x129 bit 7.
// 1 no handle; 2 read failed; 3 write failed; 4 commit failed.
int WriteEqBypass(platform::Hid& hid, DeviceState& state, int eqEnable);
// Sets the current record's 3D flag; with SyncOn, register 0x129 bit 4. Results as above.
int Write3DEnable(platform::Hid& hid, DeviceState& state, int enable);
// 1 no handle; enable 1: 2 read, 3 write of 0x100, 4 EQ record; enable 0 (only while
// HidDevice is open): 5 read, 6 write of 0x100; 7 commit failed.
int WriteDspEnable(platform::Hid& hid, DeviceState& state, int enable);
// 1 no handle; enable 1: 2 read, 3 write of 0x18A, 4 3D record; enable 0 (only while
// HidDevice is open): 5 read, 6 write of 0x18A keeping only bit 2; 7 commit failed.
int Write3DPath(platform::Hid& hid, DeviceState& state, int enable);
// Band k (0..4) of the current record; with apply 1, first the EQ-bypass write with eqEnable,
// then the band's registers. 1 no handle; 2, 3, 4 the register steps; 5 commit failed.
int WriteBand(platform::Hid& hid, DeviceState& state, int band, int apply, int eqEnable);
// Preset n (1..4) becomes the current record; written with SyncOn and no profile being
// saved. 1 no handle; 2 EQ record write failed; 3 commit failed.
int WritePreset(platform::Hid& hid, DeviceState& state, int preset);
// 1 packing failed; 2 no handle; 3 read, 4 write of 0x18A; 5 commit failed.
int WriteFbm(platform::Hid& hid, DeviceState& state, int fbm);
// The current 3D coefficients; with apply 1 the FBM bit and both sides. 1 no handle;
// 2 read, 3 write of 0x18A; 4 left, 5 right coefficients; 6 packing failed; 7 commit failed.
int WriteThreeD(platform::Hid& hid, DeviceState& state, int apply);
// LED on: the pins are read back (the chip drives the LED again); off: all ten pins 0.
// 1 no handle; 2 pin step failed; 3 commit failed.
int WriteLed(platform::Hid& hid, DeviceState& state, int ledOn);
// The DSP control register cleared on an open handle (the shutdown sequence commits later).
int WriteShutdownRegister(platform::Hid& hid, platform::Handle device);

}  // namespace panel::device
