/*
 * Emulates the chip's side of the vendor HID reports. Execute decodes each accepted output report:
 * byte 1 is the command class, bytes 2 and 3 are operands, and byte 4 is the operation. A
 * set-address or read-pins command chooses what the next GetInputReport returns. Every exchange
 * advances the counter that fault injection checks, and Trace and RegisterWrites are rebuilt from
 * the log.
 */
#include "platform/sim/device/virtual_chip.h"

#include <algorithm>

namespace platform::sim {

namespace {

constexpr std::uint8_t kCommandClass = 0x60;
constexpr std::uint8_t kOpSetAddress = 0x10;
constexpr std::uint8_t kOpWriteData = 0x20;
constexpr std::uint8_t kOpReadPins = 0x30;
constexpr std::uint8_t kOpWritePins = 0x3C;  // bits 0..1 carry pins 8 and 9

// " %02X" per byte.
std::string Hex(const std::uint8_t* bytes, std::size_t count) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += ' ';
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0xF];
    }
    return text;
}

}  // namespace

VirtualChip::VirtualChip(VirtualChipConfig config) : config_(config) {
    // Reset values: flat EQ, bypassed, both device flags set; FBM on; 3D coefficients 10/3.
    for (int k = 0; k < 5; ++k) {
        registers_[0x120 + 2 * k] = 0x00;
        if (k < 4) registers_[0x121 + 2 * k] = 0x04;
    }
    registers_[0x129] = 0xE4;
    registers_[0x18A] = 0x01;
    registers_[0x18B] = 0xA3;
    registers_[0x18C] = 0xA3;
}

void VirtualChip::SetReportLengths(std::uint16_t output, std::uint16_t input) {
    config_.outputReportLength = output;
    config_.inputReportLength = input;
}

bool VirtualChip::NextReportFails() {
    // The counter rises before the checks. So FailReport(1) after four reports arms failAt_ at 5,
    // and the very next call fails; once reached, failFrom_ fails every later report.
    ++reports_;
    if (failAt_ != 0 && reports_ == failAt_) return true;
    return failFrom_ != 0 && reports_ >= failFrom_;
}

bool VirtualChip::SetOutputReport(const std::uint8_t* data, std::uint32_t length) {
    // NextReportFails runs first, so even a null or wrong-length report is counted. At least five
    // bytes are needed because Execute reads bytes 1 to 4, and byte 0 must be 0.
    bool fails = NextReportFails() || data == nullptr || length != config_.outputReportLength ||
                 length < 5 || data[0] != 0;
    if (fails) {
        Log({HidTransaction::Kind::Output, {}, false});
        return false;
    }
    Log({HidTransaction::Kind::Output, Bytes(data, data + length), true});
    Execute(data);
    return true;
}

void VirtualChip::Execute(const std::uint8_t* report) {
    if (report[1] == 0 && report[2] == 0 && report[3] == 0 && report[4] == 0) {
        ++commits_;
        return;
    }
    if (report[1] != kCommandClass) return;
    std::uint8_t op = report[4];
    if (op == kOpSetAddress) {
        // The address is little-endian from bytes 2 and 3: "00 60 29 01 10" selects 0x0129, and
        // the next input report returns that register.
        address_ = static_cast<std::uint16_t>(report[2] | (report[3] << 8));
        answer_ = Answer::Register;
    } else if (op == kOpWriteData && report[3] == 1) {
        registers_[address_] = report[2];
        if (watcher_) watcher_({address_, report[2]});
    } else if (op == kOpReadPins) {
        answer_ = Answer::Pins;
        hostDrivesPins_ = false;
    } else if ((op & 0xFC) == kOpWritePins && report[3] == 0xFF) {
        for (int i = 0; i < 8; ++i)
            pins_[i] = (report[2] >> i) & 1;
        pins_[8] = op & 1;
        pins_[9] = (op >> 1) & 1;
        hostDrivesPins_ = true;
    }
}

bool VirtualChip::GetInputReport(std::uint8_t* data, std::uint32_t length) {
    if (NextReportFails() || data == nullptr || length != config_.inputReportLength || length < 3) {
        Log({HidTransaction::Kind::Input, {}, false});
        return false;
    }
    // Byte 0 keeps what the caller put there and the rest is zeroed, so with no command selected
    // the answer is all zeros.
    for (std::uint32_t i = 1; i < length; ++i)
        data[i] = 0;
    if (answer_ == Answer::Register) {
        data[2] = registers_[address_];
    } else if (answer_ == Answer::Pins) {
        std::uint8_t low = 0;
        // Pins are packed lowest first: pins 0 and 2 high give data[2] = 0x05.
        for (int i = 0; i < 8; ++i)
            low |= static_cast<std::uint8_t>(pins_[i] << i);
        data[2] = low;
        if (length > 3) data[3] = static_cast<std::uint8_t>(pins_[8] | (pins_[9] << 1));
    }
    Log({HidTransaction::Kind::Input, Bytes(data, data + length), true});
    return true;
}

std::vector<std::string> VirtualChip::Trace() const {
    std::vector<std::string> lines;
    for (const HidTransaction& t : log_) {
        bool out = t.kind == HidTransaction::Kind::Output;
        std::string line = out ? "out" : "in";
        if (!t.ok)
            line += " FAIL";
        else
            line += Hex(t.bytes.data(), std::min<std::size_t>(out ? 5 : 4, t.bytes.size()));
        lines.push_back(line);
    }
    return lines;
}

std::vector<RegisterWrite> VirtualChip::RegisterWrites() const {
    std::vector<RegisterWrite> writes;
    // Replays the log with its own address tracker starting at 0, separate from address_. Reading
    // bytes 1 to 4 is in range because only successful outputs, at least five bytes long, pass the
    // filter.
    std::uint16_t address = 0;
    for (const HidTransaction& t : log_) {
        if (t.kind != HidTransaction::Kind::Output || !t.ok) continue;
        const Bytes& r = t.bytes;
        if (r[1] != kCommandClass) continue;
        if (r[4] == kOpSetAddress) address = static_cast<std::uint16_t>(r[2] | (r[3] << 8));
        if (r[4] == kOpWriteData && r[3] == 1) writes.push_back({address, r[2]});
    }
    return writes;
}

}  // namespace platform::sim
