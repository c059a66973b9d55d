/*
 * Builds the chip's transactions from five-byte output reports padded to the device's output
 * length: a register write is a set-address report then a data report, a read is a set-address
 * report then an input report, and the commit is an all-zero report. The pin, EQ-record and
 * 3D-record writes are built on these, and each returns the number of its first failing step,
 * stopping there without undoing the writes already made.
 */
#include "panel/device/hid_channel.h"

#include <vector>

#include "panel/device/hid_protocol.h"
#include "panel/device/hid_search.h"

namespace panel::device {

namespace {

using platform::Hid;

// An output report of the device's length (zero-filled) with the five protocol bytes.
bool Send(Hid& hid, HidDevice device, std::uint32_t length, std::uint8_t b2, std::uint8_t b3,
          std::uint8_t op, std::uint8_t commandClass = proto::kCommandClass) {
    // Every caller checks that length is at least kHeaderLength first, so indexes 0..4 exist.
    std::vector<std::uint8_t> report(length, 0);
    report[0] = proto::kReportId;
    report[1] = commandClass;
    report[2] = b2;
    report[3] = b3;
    report[4] = op;
    return hid.SetOutputReport(device.handle, report.data(), length);
}

// The address goes out low byte first: 0x129 is sent as 0x29, 0x01.
bool SendSetAddress(Hid& hid, HidDevice device, std::uint32_t length, std::uint16_t address) {
    return Send(hid, device, length, static_cast<std::uint8_t>(address & 0xFF),
                static_cast<std::uint8_t>(address >> 8), proto::kOpSetAddress);
}

}  // namespace

HidHandle HidOpen(Hid& hid, std::uint16_t vendorId, std::uint16_t productId) {
    // A port with its own locator, such as HidCache, finds the interface; otherwise a full search
    // runs.
    if (platform::HidLocator* locator = hid.Locator())
        return HidHandle(hid, locator->Locate(vendorId, productId));
    HidSearch search(hid);
    return HidHandle(hid, search.Locate(vendorId, productId));
}

int HidWriteRegister(Hid& hid, HidDevice device, std::uint16_t address, std::uint8_t value) {
    std::uint32_t length = device.lengths.output;
    if (length < proto::kHeaderLength) return register_write::kNoOutputLength;
    if (!SendSetAddress(hid, device, length, address)) return register_write::kAddressFailed;
    if (!Send(hid, device, length, value, proto::kWriteDataParam, proto::kOpWriteData))
        return register_write::kDataFailed;
    return register_write::kDone;
}

int HidReadRegister(Hid& hid, HidDevice device, std::uint16_t address, std::uint8_t& value) {
    std::uint32_t output = device.lengths.output;
    if (output < proto::kHeaderLength) return register_read::kNoOutputLength;
    if (!SendSetAddress(hid, device, output, address)) return register_read::kAddressFailed;
    std::uint32_t input = device.lengths.input;
    // The answer sits at byte 2, so the input report must be at least three bytes long.
    if (input <= proto::kValueByte) return register_read::kNoInputLength;
    std::vector<std::uint8_t> report(input, 0);
    if (!hid.GetInputReport(device.handle, report.data(), input))
        return register_read::kInputFailed;
    value = report[proto::kValueByte];
    return register_read::kDone;
}

int HidCommit(Hid& hid, HidDevice device) {
    std::uint32_t length = device.lengths.output;
    if (length < proto::kHeaderLength) return commit::kNoOutputLength;
    // The command class is 0 as well, so the whole commit report is zero.
    if (!Send(hid, device, length, 0, 0, 0, 0)) return commit::kReportFailed;
    return commit::kDone;
}

int HidGpioRead(Hid& hid, HidDevice device, Pins& pins) {
    std::uint32_t output = device.lengths.output;
    // A zero length and a too-short length give different results.
    if (output == 0) return pins_read::kNoOutputLength;
    if (output < proto::kHeaderLength) return pins_read::kOutputTooShort;
    if (!Send(hid, device, output, 0, 0, proto::kOpReadPins)) return pins_read::kReportFailed;
    std::uint32_t input = device.lengths.input;
    if (input == 0) return pins_read::kNoInputLength;
    if (input < proto::kHeaderLength) return pins_read::kInputTooShort;
    std::vector<std::uint8_t> report(input, 0);
    if (!hid.GetInputReport(device.handle, report.data(), input)) return pins_read::kInputFailed;
    // Pins 0..7 come from the bits of byte 2, and pins 8 and 9 from bits 0 and 1 of byte 3.
    for (int i = 0; i < 8; ++i)
        pins[i] = (report[2] >> i) & 1;
    pins[8] = report[3] & 1;
    pins[9] = (report[3] >> 1) & 1;
    return pins_read::kDone;
}

int HidGpioWrite(Hid& hid, HidDevice device, const Pins& pins) {
    std::uint32_t output = device.lengths.output;
    if (output == 0) return pins_write::kNoOutputLength;
    if (output < proto::kHeaderLength) return pins_write::kOutputTooShort;
    std::uint8_t low = 0;
    for (int i = 0; i < 8; ++i)
        low |= static_cast<std::uint8_t>((pins[i] & 1) << i);
    // Pins 8 and 9 ride in the operation byte: with pin 8 set and pin 9 clear it is 0x3C | 1 =
    // 0x3D.
    std::uint8_t op = proto::kOpWritePins | (pins[8] & 1) | ((pins[9] & 1) << 1);
    if (!Send(hid, device, output, low, proto::kWritePinsParam, op))
        return pins_write::kReportFailed;
    return pins_write::kDone;
}

int WriteEqRecord(Hid& hid, HidDevice device, const EqRecord& record) {
    std::uint8_t writes[10];
    // Band k's low byte goes to index 2k and its bits 8..11 to index 2k+1; a band of 0x5A3 gives
    // 0xA3 and 0x05, and bits above 11 are dropped.
    for (int k = 0; k < 5; ++k) {
        writes[2 * k] = static_cast<std::uint8_t>(record.band[k] & 0xFF);
        writes[2 * k + 1] = static_cast<std::uint8_t>((record.band[k] >> 8) & 0x0F);
    }
    auto flag = [](std::int32_t value, std::uint8_t bit) -> std::uint8_t {
        return value != 0 ? bit : 0;
    };
    // Index 9 is register 0x129, so the flags in bits 4..7 share it with band 4's high nibble in
    // bits 0..3.
    writes[9] |= flag(record.threeD, proto::kThreeDEnableBit) |
                 flag(record.flagA, proto::kFlagABit) | flag(record.flagB, proto::kFlagBBit) |
                 flag(record.bypass, proto::kBypassBit);
    // Registers 0x120..0x129 are written in order; a failure returns its count from 1, so 10 means
    // 0x129, and the registers before it stay written.
    for (int i = 0; i < 10; ++i) {
        std::uint16_t address = static_cast<std::uint16_t>(proto::kBandLow + i);
        if (HidWriteRegister(hid, device, address, writes[i]) != register_write::kDone)
            return i + 1;
    }
    return eq_record_write::kDone;
}

int Write3DRecord(Hid& hid, HidDevice device, const ThreeDRecord& record) {
    std::uint8_t control = 0;
    if (HidReadRegister(hid, device, proto::kThreeDControl, control) != register_read::kDone)
        return three_d_record_write::kControlReadFailed;
    // Only bit 0 of 0x18A changes; the other bits are written back as they were read.
    control = static_cast<std::uint8_t>((control & ~proto::kFbmBit) |
                                        (record.fbm != 0 ? proto::kFbmBit : 0));
    if (HidWriteRegister(hid, device, proto::kThreeDControl, control) != register_write::kDone)
        return three_d_record_write::kControlWriteFailed;
    // Alpha fills the high nibble and beta the low one; values above 15 are masked rather than
    // refused: alpha 3 and beta 10 give 0x3A.
    auto pack = [](std::uint8_t alpha, std::uint8_t beta) {
        return static_cast<std::uint8_t>(((alpha & 0x0F) << 4) | (beta & 0x0F));
    };
    if (HidWriteRegister(hid, device, proto::kLeftCoefficients,
                         pack(record.leftAlpha, record.leftBeta)) != register_write::kDone)
        return three_d_record_write::kLeftFailed;
    if (HidWriteRegister(hid, device, proto::kRightCoefficients,
                         pack(record.rightAlpha, record.rightBeta)) != register_write::kDone)
        return three_d_record_write::kRightFailed;
    return three_d_record_write::kDone;
}

int WriteCoefficients(Hid& hid, HidDevice device, Side side, std::uint8_t alpha,
                      std::uint8_t beta) {
    // Unlike the record write, values above 15 are refused before anything is sent.
    if (alpha > 15 || beta > 15) return coefficients_write::kAboveFifteen;
    std::uint8_t value = static_cast<std::uint8_t>((alpha << 4) | beta);
    // The Side value is the register address itself.
    if (HidWriteRegister(hid, device, static_cast<std::uint16_t>(side), value) !=
        register_write::kDone)
        return coefficients_write::kWriteFailed;
    return coefficients_write::kDone;
}

}  // namespace panel::device
