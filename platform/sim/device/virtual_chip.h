// The audio chip behind its vendor HID interface: the register file and general-purpose pins
// that the 0x60 command reports address, a log of every report exchanged, and fault
// injection (fail the n-th report, caps without lengths, unplug).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/types.h"

namespace platform::sim {

struct VirtualChipConfig {
    std::uint16_t vendorId = 0xD47A;
    std::uint16_t productId = 0x7A01;
    std::uint16_t version = 0x0100;
    std::uint16_t outputReportLength = 65;  // report ID included
    std::uint16_t inputReportLength = 65;
};

struct HidTransaction {
    enum class Kind { Output, Input } kind;
    Bytes bytes;  // as sent, or as answered (empty when the report failed)
    bool ok;
};

// A register write as the chip decoded it from a set-address / write-data pair.
struct RegisterWrite {
    std::uint16_t address;
    std::uint8_t value;
    bool operator==(const RegisterWrite&) const = default;
};

class VirtualChip {
  public:
    static constexpr int kPinCount = 10;

    explicit VirtualChip(VirtualChipConfig config = {});

    const VirtualChipConfig& config() const { return config_; }
    void SetReportLengths(std::uint16_t output, std::uint16_t input);
    // The caps of the interface can not be read (lengths 0 to the caller).
    void SetCapsFail(bool fail) { capsFail_ = fail; }
    bool capsFail() const { return capsFail_; }

    std::uint8_t Register(std::uint16_t address) const { return registers_[address]; }
    void SetRegister(std::uint16_t address, std::uint8_t value) { registers_[address] = value; }
    // Pins as last written by the host; hostDrivesPins() is false once the host read them
    // back (the chip then drives them itself, as after reset).
    const std::array<std::uint8_t, kPinCount>& pins() const { return pins_; }
    void SetPins(const std::array<std::uint8_t, kPinCount>& pins) { pins_ = pins; }
    bool hostDrivesPins() const { return hostDrivesPins_; }

    // The n-th report exchanged from now on (1 = the next one) fails; 0 disarms.
    void FailReport(unsigned n) { failAt_ = n == 0 ? 0 : reports_ + n; }
    // Every report from the n-th one on fails, as when the device goes away mid-write.
    void FailReportsFrom(unsigned n) { failFrom_ = n == 0 ? 0 : reports_ + n; }

    // The HID class calls on an open interface of this chip.
    bool SetOutputReport(const std::uint8_t* data, std::uint32_t length);
    bool GetInputReport(std::uint8_t* data, std::uint32_t length);

    const std::vector<HidTransaction>& log() const { return log_; }
    void ClearLog() { log_.clear(); }
    // Whether reports are logged (on by default, for the tests). A long-running demo turns it
    // off, since nothing reads its log and the log would grow with every report.
    void KeepLog(bool keep) {
        keepLog_ = keep;
        if (!keep) log_.clear();
    }
    // The logged reports as text, first five bytes of each: "out 00 60 29 01 10",
    // "in 00 00 90 00" (four bytes of an answer), "out FAIL" / "in FAIL".
    std::vector<std::string> Trace() const;
    std::vector<RegisterWrite> RegisterWrites() const;
    // Called with every register write the chip takes, kept in the log or not (a demo shows
    // its writes as they happen).
    void WatchWrites(std::function<void(const RegisterWrite&)> watcher) {
        watcher_ = std::move(watcher);
    }
    unsigned commits() const { return commits_; }
    unsigned reportCount() const { return reports_; }

  private:
    bool NextReportFails();
    void Execute(const std::uint8_t* report);

    VirtualChipConfig config_;
    bool capsFail_ = false;
    std::array<std::uint8_t, 0x10000> registers_{};
    std::array<std::uint8_t, kPinCount> pins_{};
    bool hostDrivesPins_ = false;
    std::uint16_t address_ = 0;
    enum class Answer { None, Register, Pins } answer_ = Answer::None;
    unsigned reports_ = 0;
    unsigned failAt_ = 0;
    unsigned failFrom_ = 0;
    unsigned commits_ = 0;
    bool keepLog_ = true;
    std::vector<HidTransaction> log_;
    std::function<void(const RegisterWrite&)> watcher_;
    void Log(HidTransaction transaction) {
        if (keepLog_) log_.push_back(std::move(transaction));
    }
};

}  // namespace platform::sim
