// An open HID interface as the channel writes to it: the handle with the report lengths read
// when it was opened, owned by `HidHandle` and given back through the port that opened it.
#pragma once

#include "platform/hid.h"

namespace panel::device {

// What a report needs of an open interface: its handle and report lengths.
struct HidDevice {
    platform::Handle handle = 0;
    platform::HidReportLengths lengths;
};

class HidHandle {
  public:
    HidHandle() = default;
    HidHandle(platform::Hid& hid, const platform::HidOpened& opened)
        : owner_(hid, opened.handle), lengths_(opened.lengths) {}

    HidDevice get() const { return {owner_.get(), lengths_}; }
    void reset() {
        owner_.reset();
        lengths_ = {};
    }
    explicit operator bool() const { return static_cast<bool>(owner_); }

  private:
    platform::HidHandle owner_;
    platform::HidReportLengths lengths_;
};

}  // namespace panel::device
