// The chip's HID interface remembered between feature writes. Every feature write opens the
// interface anew and sends reports of the device's lengths; without memory each one lists
// every HID interface of the machine, opens them in turn until the IDs match, and asks for
// the report lengths at every open. The cache keeps the path, the attributes and the report
// lengths of the interface found last, and the handles on that path that writes have given
// back: a write gets one of those (or opens the path directly) with the lengths from memory.
// The reports themselves do not change.
//
// The memory is dropped, and the kept handles closed, when the remembered path does not
// open (then the same call searches again), when a report on a handle of that path fails,
// and on every device change (`Forget`); the next write searches again.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/hid.h"

namespace panel::device {

class HidCache final : public platform::Hid, public platform::HidLocator {
  public:
    explicit HidCache(platform::Hid& port) : port_(port) {}
    ~HidCache() override { Forget(); }
    HidCache(const HidCache&) = delete;
    HidCache& operator=(const HidCache&) = delete;

    // HidOpen's answer: the first present interface with both IDs, none when absent; while
    // the remembered interface has these IDs, a kept handle or its path opened anew, with
    // the lengths remembered.
    [[nodiscard]] platform::HidOpened Locate(std::uint16_t vendorId,
                                             std::uint16_t productId) override;
    // A device change: what is remembered may be gone or no longer first. Closes the kept
    // handles (also at shutdown).
    void Forget();
    bool Remembers() const { return found_.has_value(); }

    // platform::Hid: passed on to the port, except that a failed report on the remembered
    // path forgets it and handles on that path given back are kept.
    std::vector<std::wstring> InterfacePaths() override { return port_.InterfacePaths(); }
    [[nodiscard]] platform::Handle Open(const std::wstring& path) override {
        return port_.Open(path);
    }
    [[nodiscard]] bool GetAttributes(platform::Handle device,
                                     platform::HidAttributes& attributes) override {
        return port_.GetAttributes(device, attributes);
    }
    [[nodiscard]] bool GetCaps(platform::Handle device, platform::HidCaps& caps) override {
        return port_.GetCaps(device, caps);
    }
    [[nodiscard]] bool SetOutputReport(platform::Handle device, const std::uint8_t* data,
                                       std::uint32_t length) override;
    [[nodiscard]] bool GetInputReport(platform::Handle device, std::uint8_t* data,
                                      std::uint32_t length) override;
    bool Close(platform::Handle device) override;
    platform::HidLocator* Locator() override { return this; }

  private:
    struct Found {
        std::wstring path;
        platform::HidAttributes attributes;
        std::optional<platform::HidReportLengths> lengths;  // once read successfully
    };
    bool OnFoundPath(platform::Handle device) const { return onFound_.count(device) != 0; }
    // A handle on the remembered path with its lengths, read now if not yet had.
    platform::HidOpened OnFound(platform::Handle device);
    // A failed report on the remembered path: the device may be gone.
    bool Checked(platform::Handle device, bool ok);

    platform::Hid& port_;
    std::optional<Found> found_;
    std::set<platform::Handle> onFound_;  // open handles on the remembered path
    std::vector<platform::Handle> kept_;  // of these, the ones given back, for the next writes
};

}  // namespace panel::device
