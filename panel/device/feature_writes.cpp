#include "panel/device/feature_writes.h"

#include "panel/device/config_image.h"
#include "panel/device/hid_channel.h"
#include "panel/device/hid_protocol.h"

namespace panel::device {

namespace {

using platform::Handle;
using platform::Hid;

std::uint8_t WithBits(std::uint8_t value, std::uint8_t mask, bool set) {
    return static_cast<std::uint8_t>(set ? (value | mask) : (value & ~mask));
}

// Read-modify-write of single bits: 0, 1 read failed, 2 write failed.
int UpdateBits(Hid& hid, Handle device, std::uint16_t address, std::uint8_t mask, bool set) {
    std::uint8_t value = 0;
    if (HidReadRegister(hid, device, address, value) != 0) return 1;
    if (HidWriteRegister(hid, device, address, WithBits(value, mask, set)) != 0) return 2;
    return 0;
}

// The EQ-bypass and 3D-enable writes share their shape: one flag bit of register 0x129.
int WriteEqFlag(Hid& hid, DeviceState& state, std::uint8_t mask, bool set) {
    HidHandle handle = HidOpen(hid, state.VendorId, state.ProductId);
    if (!handle) return 1;
    if (state.SyncOn == 1) {
        int step = UpdateBits(hid, handle.get(), proto::kEqFlags, mask, set);
        if (step != 0) return 1 + step;
    }
    return HidCommit(hid, handle.get()) == 0 ? 0 : 4;
}

}  // namespace

int WriteEqBypass(Hid& hid, DeviceState& state, int eqEnable) {
    state.CurrentEq.bypass = eqEnable == 0 ? 1 : 0;
    return WriteEqFlag(hid, state, proto::kBypassBit, state.CurrentEq.bypass != 0);
}

int Write3DEnable(Hid& hid, DeviceState& state, int enable) {
    state.CurrentEq.threeD = enable;
    return WriteEqFlag(hid, state, proto::kThreeDEnableBit, enable != 0);
}

int WriteDspEnable(Hid& hid, DeviceState& state, int enable) {
    HidHandle handle = HidOpen(hid, state.VendorId, state.ProductId);
    if (!handle) return 1;
    if (enable == 1) {
        int step = UpdateBits(hid, handle.get(), proto::kDspControl, proto::kDspEnableBit, true);
        if (step != 0) return 1 + step;
        if (WriteEqRecord(hid, handle.get(), state.CurrentEq) != 0) return 4;
    } else if (state.HidDevice) {
        int step = UpdateBits(hid, handle.get(), proto::kDspControl, proto::kDspEnableBit, false);
        if (step != 0) return 4 + step;
    }
    return HidCommit(hid, handle.get()) == 0 ? 0 : 7;
}

int Write3DPath(Hid& hid, DeviceState& state, int enable) {
    HidHandle handle = HidOpen(hid, state.VendorId, state.ProductId);
    if (!handle) return 1;
    if (enable == 1) {
        int step =
            UpdateBits(hid, handle.get(), proto::kThreeDControl, proto::kThreeDPathBit, true);
        if (step != 0) return 1 + step;
        if (Write3DRecord(hid, handle.get(), state.CurrentThreeD) != 0) return 4;
    } else if (state.HidDevice) {
        std::uint8_t value = 0;
        if (HidReadRegister(hid, handle.get(), proto::kThreeDControl, value) != 0) return 5;
        std::uint8_t kept = value & proto::kThreeDKeptBit;
        if (HidWriteRegister(hid, handle.get(), proto::kThreeDControl, kept) != 0) return 6;
    }
    return HidCommit(hid, handle.get()) == 0 ? 0 : 7;
}

int WriteBand(Hid& hid, DeviceState& state, int band, int apply, int eqEnable) {
    if (band < 0 || band >= kBandCount) return 1;
    HidHandle handle = HidOpen(hid, state.VendorId, state.ProductId);
    if (!handle) return 1;
    if (apply == 1) {
        WriteEqBypass(hid, state, eqEnable);
        std::uint16_t code = state.CurrentEq.band[band];
        std::uint8_t low = static_cast<std::uint8_t>(code & 0xFF);
        std::uint8_t high = static_cast<std::uint8_t>((code >> 8) & 0x0F);
        std::uint16_t lowAddress = static_cast<std::uint16_t>(proto::kBandLow + 2 * band);
        if (HidWriteRegister(hid, handle.get(), lowAddress, low) != 0) return 2;
        if (band < kBandCount - 1) {
            std::uint16_t highAddress = static_cast<std::uint16_t>(proto::kBandHigh + 2 * band);
            if (HidWriteRegister(hid, handle.get(), highAddress, high) != 0) return 3;
        } else {
            std::uint8_t flags = 0;
            if (HidReadRegister(hid, handle.get(), proto::kEqFlags, flags) != 0) return 3;
            std::uint8_t merged =
                static_cast<std::uint8_t>((flags & ~proto::kEqBand4HighMask) | high);
            if (HidWriteRegister(hid, handle.get(), proto::kEqFlags, merged) != 0) return 4;
        }
    }
    return HidCommit(hid, handle.get()) == 0 ? 0 : 5;
}

int WritePreset(Hid& hid, DeviceState& state, int preset) {
    if (preset >= 1 && preset <= 4)
        (void)UnpackEqRecord(state.Image, PresetSlot(preset), state.CurrentEq);  // slot fits
    HidHandle handle = HidOpen(hid, state.VendorId, state.ProductId);
    if (!handle) return 1;
    if (state.SyncOn == 1 && state.SavingProfile == 0 &&
        WriteEqRecord(hid, handle.get(), state.CurrentEq) != 0)
        return 2;
    return HidCommit(hid, handle.get()) == 0 ? 0 : 3;
}

int WriteFbm(Hid& hid, DeviceState& state, int fbm) {
    state.CurrentThreeD.fbm = fbm;
    if (Pack3DRecord(state.Image, state.CurrentThreeD) != 0) return 1;
    HidHandle handle = HidOpen(hid, state.VendorId, state.ProductId);
    if (!handle) return 2;
    int step = UpdateBits(hid, handle.get(), proto::kThreeDControl, proto::kFbmBit, fbm != 0);
    if (step != 0) return 2 + step;
    return HidCommit(hid, handle.get()) == 0 ? 0 : 5;
}

int WriteThreeD(Hid& hid, DeviceState& state, int apply) {
    HidHandle handle = HidOpen(hid, state.VendorId, state.ProductId);
    if (!handle) return 1;
    const ThreeDRecord& r = state.CurrentThreeD;
    if (apply == 1) {
        int step = UpdateBits(hid, handle.get(), proto::kThreeDControl, proto::kFbmBit, r.fbm != 0);
        if (step != 0) return 1 + step;
        if (WriteCoefficients(hid, handle.get(), Side::Left, r.leftAlpha, r.leftBeta) != 0)
            return 4;
        if (WriteCoefficients(hid, handle.get(), Side::Right, r.rightAlpha, r.rightBeta) != 0)
            return 5;
    }
    if (Pack3DRecord(state.Image, r) != 0) return 6;
    return HidCommit(hid, handle.get()) == 0 ? 0 : 7;
}

int WriteLed(Hid& hid, DeviceState& state, int ledOn) {
    HidHandle handle = HidOpen(hid, state.VendorId, state.ProductId);
    if (!handle) return 1;
    Pins pins{};
    int result =
        ledOn == 1 ? HidGpioRead(hid, handle.get(), pins) : HidGpioWrite(hid, handle.get(), pins);
    if (result != 0) return 2;
    return HidCommit(hid, handle.get()) == 0 ? 0 : 3;
}

int WriteShutdownRegister(Hid& hid, Handle device) {
    return HidWriteRegister(hid, device, proto::kDspControl, 0);
}

}  // namespace panel::device
