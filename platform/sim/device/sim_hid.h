// The HID class of the simulated machine: the present HID interfaces in enumeration order,
// each either a virtual chip's vendor interface or another device (mouse, keyboard) that
// only enumerates.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "platform/hid.h"
#include "platform/sim/device/device_handle_count.h"
#include "platform/sim/device/virtual_chip.h"

namespace platform::sim {

struct SimHidInterface {
    std::wstring path;
    HidAttributes attributes;
    VirtualChip* chip = nullptr;  // null: a device the panel cannot talk to
    bool opens = true;            // CreateFileW with read/write access succeeds
    bool present = true;
    bool detailFails = false;  // SetupDiGetDeviceInterfaceDetailW fails for it
};

class SimHid final : public Hid {
  public:
    explicit SimHid(DeviceHandleCount& handles) : handles_(handles) {}

    std::vector<std::wstring> InterfacePaths() override;
    Handle Open(const std::wstring& path) override;
    bool GetAttributes(Handle device, HidAttributes& attributes) override;
    bool GetCaps(Handle device, HidCaps& caps) override;
    bool SetOutputReport(Handle device, const std::uint8_t* data, std::uint32_t length) override;
    bool GetInputReport(Handle device, std::uint8_t* data, std::uint32_t length) override;
    bool Close(Handle device) override;

    // Set-up: interfaces enumerate in the order they were added.
    SimHidInterface& Add(SimHidInterface item);
    std::deque<SimHidInterface>& interfaces() { return interfaces_; }
    // The interface set cannot be built (SetupDiGetClassDevsW fails).
    void SetEnumerationFails(bool fail) { enumerationFails_ = fail; }
    // Interface-set enumerations and reports so far (for the bus cost model).
    unsigned enumerations() const { return enumerations_; }
    unsigned reports() const { return reports_; }

  private:
    SimHidInterface* Find(Handle device);

    DeviceHandleCount& handles_;
    std::deque<SimHidInterface> interfaces_;
    std::map<Handle, std::size_t> open_;  // handle -> interface index
    bool enumerationFails_ = false;
    unsigned enumerations_ = 0;
    unsigned reports_ = 0;
};

}  // namespace platform::sim
