// A simulated machine (64-bit Windows, a 64-bit process) with the installer's USB device-ID group
// loaded (the reference ID and a shorter pattern) and HID-class devices added with a first hardware
// ID and lower filters: the set-up of the filter-driver tests.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/device_id_group.h"
#include "foundation/tests/test_machine.h"
#include "foundation/tests/token_helpers.h"

namespace foundation::testing {

inline const std::wstring kFilterConfig = L"C:\\Setup\\AudioConfig.cfg";
// The installer's reference ID (36 characters) and a shorter pattern of the same group.
inline const std::wstring kReference = L"USB\\VID_D47A&PID_7AXX&REV_0100&MI_03";
inline const std::wstring kShortPattern = L"USB\\VID_D47A&PID_7AXX";
inline constexpr platform::Guid kHidClass{
    0x745A17A0, 0x74D3, 0x11D0, {0xB6, 0xFE, 0x00, 0xA0, 0xC9, 0x0F, 0x57, 0xDA}};

inline platform::RegValue FilterList(std::vector<std::wstring> names) {
    return platform::RegValue::MultiString(names);
}

class FilterDevicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::wstring text = L"[USB_VID_PID]\r\n";
        int n = 0;
        for (const auto& p : {kReference, kShortPattern})
            text += L"id" + std::to_wstring(++n) + L"=" + p + L"=" + Token(p) + L"\r\n";
        machine_.files().Put(kFilterConfig, Utf16File(text));
        ASSERT_EQ(manager_.LoadGroup(kFilterConfig, kUsbGroupSection), group_load::kLoaded);
    }
    void TearDown() override { EXPECT_EQ(machine_.OpenHandles(), 0u) << "device list left open"; }

    // A device whose hardware IDs are `firstId` and then an ID the group accepts (only the first
    // one counts for matching).
    std::uint32_t Add(const std::wstring& firstId, std::optional<platform::RegValue> filters,
                      bool present = true) {
        platform::sim::SimDeviceNode node{L"USB\\N\\" + std::to_wstring(count_++),
                                          kHidClass,
                                          {firstId, L"USB\\VID_D47A&PID_7A01"},
                                          {},
                                          present};
        node.lowerFilters = std::move(filters);
        return machine_.deviceTree().Add(std::move(node));
    }
    std::optional<platform::RegValue> FiltersOf(std::uint32_t devInst) {
        return machine_.deviceTree().Find(devInst)->lowerFilters;
    }

    // A native process: Windows carries out its device restarts (the companion service's case).
    platform::sim::SimMachine machine_{{.os64 = true, .process32 = false}};
    platform::Platform api_ = machine_.platform();
    CDeviceIdMgr manager_{api_};
    int count_ = 0;
};

}  // namespace foundation::testing
