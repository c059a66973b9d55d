/*
 * Writes EQ, 3D, DSP and LED settings to the chip over HID. Every write except
 * WriteShutdownRegister opens its own handle by the state's vendor and product IDs, changes
 * registers and ends with HidCommit. Several store the new value in state.CurrentEq or
 * CurrentThreeD first, so the record changes even when the device write fails. Single-bit changes
 * go through a read-modify-write of one register, and each failure maps to the function's own
 * result namespace.
 */
#include "panel/device/feature_writes.h"

#include "panel/device/config_image.h"
#include "panel/device/hid_channel.h"
#include "panel/device/hid_protocol.h"

namespace panel::device {

namespace {

using platform::Handle;
using platform::Hid;

// Example: value 0xE4 with mask 0x80 and set false gives 0x64; with set true it stays 0xE4.
std::uint8_t WithBits(std::uint8_t value, std::uint8_t mask, bool set) {
    return static_cast<std::uint8_t>(set ? (value | mask) : (value & ~mask));
}

enum class BitsUpdate { Done, ReadFailed, WriteFailed };

// Read-modify-write of single bits.
BitsUpdate UpdateBits(Hid& hid, HidDevice device, std::uint16_t address, std::uint8_t mask,
                      bool set) {
    std::uint8_t value = 0;
    // A failed read stops before any write, so the register is not written from an unknown value.
    if (HidReadRegister(hid, device, address, value) != register_read::kDone)
        return BitsUpdate::ReadFailed;
    if (HidWriteRegister(hid, device, address, WithBits(value, mask, set)) != register_write::kDone)
        return BitsUpdate::WriteFailed;
    return BitsUpdate::Done;
}

// The result of a failed bits update: the write's own read or write failure.
int Failure(BitsUpdate update, int readFailed, int writeFailed) {
    // Any update other than a read failure counts as a write failure; callers pass only updates
    // that did not finish.
    return update == BitsUpdate::ReadFailed ? readFailed : writeFailed;
}

// True only for commit::kDone; any other commit result becomes the caller's kCommitFailed.
bool Committed(Hid& hid, HidDevice device) {
    return HidCommit(hid, device) == commit::kDone;
}

// The EQ-bypass and 3D-enable writes share their shape: one flag bit of register 0x129.
int WriteEqFlag(Hid& hid, DeviceState& state, std::uint8_t mask, bool set) {
    using namespace eq_flag_write;
    HidHandle handle = HidOpen(hid, state.VendorId, state.ProductId);
    if (!handle) return kNoHandle;
    // With sync off the flag bit is left alone and only the commit is sent. Both callers have
    // already stored the value in CurrentEq.
    if (state.SyncOn == 1) {
        const BitsUpdate update = UpdateBits(hid, handle.get(), proto::kEqFlags, mask, set);
        if (update != BitsUpdate::Done) return Failure(update, kReadFailed, kWriteFailed);
    }
    return Committed(hid, handle.get()) ? kDone : kCommitFailed;
}

}  // namespace

int WriteEqBypass(Hid& hid, DeviceState& state, int eqEnable) {
    // An eqEnable of 0 means bypass on: 0 gives bypass 1, and any other value gives bypass 0.
    state.CurrentEq.bypass = eqEnable == 0 ? 1 : 0;
    return WriteEqFlag(hid, state, proto::kBypassBit, state.CurrentEq.bypass != 0);
}

int Write3DEnable(Hid& hid, DeviceState& state, int enable) {
    state.CurrentEq.threeD = enable;
    return WriteEqFlag(hid, state, proto::kThreeDEnableBit, enable != 0);
}

int WriteDspEnable(Hid& hid, DeviceState& state, int enable) {
    using namespace dsp_enable_write;
    HidHandle handle = HidOpen(hid, state.VendorId, state.ProductId);
    if (!handle) return kNoHandle;
    // Turning the DSP on sets its bit, then sends the whole current EQ record. Any other value
    // clears the bit, but only while the state holds an open HID interface; otherwise just the
    // commit is sent.
    if (enable == 1) {
        const BitsUpdate update =
            UpdateBits(hid, handle.get(), proto::kDspControl, proto::kDspEnableBit, true);
        if (update != BitsUpdate::Done) return Failure(update, kReadFailed, kWriteFailed);
        if (WriteEqRecord(hid, handle.get(), state.CurrentEq) != eq_record_write::kDone)
            return kRecordFailed;
    } else if (state.HidDevice) {
        const BitsUpdate update =
            UpdateBits(hid, handle.get(), proto::kDspControl, proto::kDspEnableBit, false);
        if (update != BitsUpdate::Done) return Failure(update, kOffReadFailed, kOffWriteFailed);
    }
    return Committed(hid, handle.get()) ? kDone : kCommitFailed;
}

int Write3DPath(Hid& hid, DeviceState& state, int enable) {
    using namespace dsp_enable_write;
    HidHandle handle = HidOpen(hid, state.VendorId, state.ProductId);
    if (!handle) return kNoHandle;
    if (enable == 1) {
        const BitsUpdate update =
            UpdateBits(hid, handle.get(), proto::kThreeDControl, proto::kThreeDPathBit, true);
        if (update != BitsUpdate::Done) return Failure(update, kReadFailed, kWriteFailed);
        if (Write3DRecord(hid, handle.get(), state.CurrentThreeD) != three_d_record_write::kDone)
            return kRecordFailed;
    } else if (state.HidDevice) {
        std::uint8_t value = 0;
        if (HidReadRegister(hid, handle.get(), proto::kThreeDControl, value) !=
            register_read::kDone)
            return kOffReadFailed;
        // Switching the 3D path off clears every bit of the control register except
        // kThreeDKeptBit, not just the path bit.
        std::uint8_t kept = value & proto::kThreeDKeptBit;
        if (HidWriteRegister(hid, handle.get(), proto::kThreeDControl, kept) !=
            register_write::kDone)
            return kOffWriteFailed;
    }
    return Committed(hid, handle.get()) ? kDone : kCommitFailed;
}

int WriteBand(Hid& hid, DeviceState& state, int band, int apply, int eqEnable) {
    using namespace band_write;
    // A band outside 0..kBandCount-1 gives kNoHandle before the device is opened.
    if (band < 0 || band >= kBandCount) return kNoHandle;
    HidHandle handle = HidOpen(hid, state.VendorId, state.ProductId);
    if (!handle) return kNoHandle;
    if (apply == 1) {
        (void)WriteEqBypass(hid, state, eqEnable);  // the band is written either way
        // The 12-bit code is split into a low byte and a 4-bit high part. Each band's registers
        // lie two apart from the previous band's, so band 2 uses kBandLow + 4 and kBandHigh + 4.
        std::uint16_t code = state.CurrentEq.band[band];
        std::uint8_t low = static_cast<std::uint8_t>(code & 0xFF);
        std::uint8_t high = static_cast<std::uint8_t>((code >> 8) & 0x0F);
        std::uint16_t lowAddress = static_cast<std::uint16_t>(proto::kBandLow + 2 * band);
        if (HidWriteRegister(hid, handle.get(), lowAddress, low) != register_write::kDone)
            return kLowFailed;
        if (band < kBandCount - 1) {
            std::uint16_t highAddress = static_cast<std::uint16_t>(proto::kBandHigh + 2 * band);
            if (HidWriteRegister(hid, handle.get(), highAddress, high) != register_write::kDone)
                return kHighFailed;
        } else {
            // The last band has no high register of its own. Its high bits share kEqFlags with the
            // flag bits, so they are merged in under kEqBand4HighMask and the other bits are kept.
            std::uint8_t flags = 0;
            if (HidReadRegister(hid, handle.get(), proto::kEqFlags, flags) != register_read::kDone)
                return kHighFailed;
            std::uint8_t merged =
                static_cast<std::uint8_t>((flags & ~proto::kEqBand4HighMask) | high);
            if (HidWriteRegister(hid, handle.get(), proto::kEqFlags, merged) !=
                register_write::kDone)
                return kFlagsWriteFailed;
        }
    }
    return Committed(hid, handle.get()) ? kDone : kCommitFailed;
}

int WritePreset(Hid& hid, DeviceState& state, int preset) {
    using namespace preset_write;
    // A preset outside 1..4 leaves CurrentEq as it is, and that record is what gets sent.
    if (preset >= 1 && preset <= 4)
        (void)UnpackEqRecord(state.Image, PresetSlot(preset), state.CurrentEq);  // slot fits
    HidHandle handle = HidOpen(hid, state.VendorId, state.ProductId);
    if (!handle) return kNoHandle;
    // The record goes to the chip only with sync on and no profile save running; otherwise only
    // the commit is sent.
    if (state.SyncOn == 1 && state.SavingProfile == 0 &&
        WriteEqRecord(hid, handle.get(), state.CurrentEq) != eq_record_write::kDone)
        return kRecordFailed;
    return Committed(hid, handle.get()) ? kDone : kCommitFailed;
}

int WriteFbm(Hid& hid, DeviceState& state, int fbm) {
    using namespace fbm_write;
    state.CurrentThreeD.fbm = fbm;
    // The FBM bit is stored in the image before the device is opened, so the image keeps it even
    // when no device answers.
    if (Pack3DRecord(state.Image, state.CurrentThreeD) != record_pack::kDone) return kNotPacked;
    HidHandle handle = HidOpen(hid, state.VendorId, state.ProductId);
    if (!handle) return kNoHandle;
    const BitsUpdate update =
        UpdateBits(hid, handle.get(), proto::kThreeDControl, proto::kFbmBit, fbm != 0);
    if (update != BitsUpdate::Done) return Failure(update, kReadFailed, kWriteFailed);
    return Committed(hid, handle.get()) ? kDone : kCommitFailed;
}

int WriteThreeD(Hid& hid, DeviceState& state, int apply) {
    using namespace three_d_write;
    HidHandle handle = HidOpen(hid, state.VendorId, state.ProductId);
    if (!handle) return kNoHandle;
    const ThreeDRecord& r = state.CurrentThreeD;
    // With apply other than 1 no register is touched, but the current record is still packed into
    // the image and committed.
    if (apply == 1) {
        const BitsUpdate update =
            UpdateBits(hid, handle.get(), proto::kThreeDControl, proto::kFbmBit, r.fbm != 0);
        if (update != BitsUpdate::Done) return Failure(update, kReadFailed, kWriteFailed);
        if (WriteCoefficients(hid, handle.get(), Side::Left, r.leftAlpha, r.leftBeta) !=
            coefficients_write::kDone)
            return kLeftFailed;
        if (WriteCoefficients(hid, handle.get(), Side::Right, r.rightAlpha, r.rightBeta) !=
            coefficients_write::kDone)
            return kRightFailed;
    }
    if (Pack3DRecord(state.Image, r) != record_pack::kDone) return kNotPacked;
    return Committed(hid, handle.get()) ? kDone : kCommitFailed;
}

int WriteLed(Hid& hid, DeviceState& state, int ledOn) {
    using namespace led_write;
    HidHandle handle = HidOpen(hid, state.VendorId, state.ProductId);
    if (!handle) return kNoHandle;
    Pins pins{};
    const bool pinsDone = ledOn == 1 ? HidGpioRead(hid, handle.get(), pins) == pins_read::kDone
                                     : HidGpioWrite(hid, handle.get(), pins) == pins_write::kDone;
    if (!pinsDone) return kPinsFailed;
    return Committed(hid, handle.get()) ? kDone : kCommitFailed;
}

// Writes 0 to the whole DSP control register through the caller's handle, with no commit; the
// result is HidWriteRegister's own.
int WriteShutdownRegister(Hid& hid, HidDevice device) {
    return HidWriteRegister(hid, device, proto::kDspControl, 0);
}

}  // namespace panel::device
