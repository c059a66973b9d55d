// The plain search for the chip's HID interface: every present interface opened in turn
// until the IDs match, and the report lengths of the one found.
#pragma once

#include <cstdint>
#include <string>

#include "platform/hid.h"

namespace panel::device {

// The first present interface with both IDs, in enumeration order: that handle (0 when none)
// with its path and attributes.
platform::Handle FindHidInterface(platform::Hid& hid, std::uint16_t vendorId,
                                  std::uint16_t productId, std::wstring& path,
                                  platform::HidAttributes& attributes);
// The report lengths of an open interface as its caps give them; false (and zero lengths)
// when the caps cannot be read.
bool ReadReportLengths(platform::Hid& hid, platform::Handle device,
                       platform::HidReportLengths& lengths);

class HidSearch final : public platform::HidLocator {
  public:
    explicit HidSearch(platform::Hid& hid) : hid_(hid) {}
    [[nodiscard]] platform::HidOpened Locate(std::uint16_t vendorId,
                                             std::uint16_t productId) override;

  private:
    platform::Hid& hid_;
};

}  // namespace panel::device
