// A simulated machine with the virtual device plugged in and a device state pointing at it.
#pragma once

#include <gtest/gtest.h>

#include "panel/device/device_state.h"
#include "platform/sim/sim_machine.h"

namespace panel::device::testing {

inline constexpr std::uint16_t kVendor = 0xD47A;
inline constexpr std::uint16_t kProduct = 0x7A01;

class DeviceTest : public ::testing::Test {
  protected:
    DeviceTest() : api_(machine_.platform()) {
        machine_.device().Plug();
        state_.VendorId = kVendor;
        state_.ProductId = kProduct;
        state_.SyncOn = 1;
    }
    platform::sim::VirtualDevice& device() { return machine_.device(); }
    platform::sim::VirtualChip& chip() { return machine_.device().chip(); }

    platform::sim::SimMachine machine_;
    platform::Platform api_;
    DeviceState state_;
};

}  // namespace panel::device::testing
