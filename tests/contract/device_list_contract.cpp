#include "tests/contract/contract_env.h"

namespace contract {
namespace {

using platform::DeviceInfo;
using platform::Guid;
using platform::Handle;
namespace err = platform::err;
namespace digcf = platform::digcf;
namespace spdrp = platform::spdrp;

constexpr std::uint32_t kRegMultiSz = 7;
const Guid kNoSuchClass{0x1234ABCD, 0x0001, 0x0002, {0xDE, 0xAD, 0xBE, 0xEF, 0, 1, 2, 3}};

class DeviceListContract : public ContractTest {
  protected:
    platform::DeviceList& devices() { return api().deviceList; }
};

TEST_F(DeviceListContract, NoClassWithoutAllClassesIsRefused) {
    Handle list = 123;
    EXPECT_EQ(devices().GetClassDevs(nullptr, digcf::kPresent, list), err::kInvalidParameter);
}

TEST_F(DeviceListContract, AClassWithoutDevicesGivesAnEmptyList) {
    long before = env_->OpenHandles();
    for (std::uint32_t flags : {digcf::kPresent, digcf::kPresent | digcf::kDeviceInterface}) {
        Handle list = 0;
        ASSERT_EQ(devices().GetClassDevs(&kNoSuchClass, flags, list), err::kSuccess);
        DeviceInfo device;
        EXPECT_EQ(devices().EnumDeviceInfo(list, 0, device), err::kNoMoreItems);
        EXPECT_TRUE(devices().DestroyDeviceInfoList(list));
    }
    if (before >= 0) {
        EXPECT_EQ(env_->OpenHandles(), before);
    }
}

// Every present device: the hardware-ID property either is missing or follows the size
// protocol (no buffer: ERROR_INSUFFICIENT_BUFFER and the size; then a zero-ended list).
TEST_F(DeviceListContract, HardwareIdsFollowTheSizeProtocol) {
    long before = env_->OpenHandles();
    Handle list = 0;
    ASSERT_EQ(devices().GetClassDevs(nullptr, digcf::kAllClasses | digcf::kPresent, list),
              err::kSuccess);
    int withIds = 0;
    std::uint32_t index = 0;
    DeviceInfo device;
    for (; index < 5000; ++index) {
        platform::WinError result = devices().EnumDeviceInfo(list, index, device);
        if (result != err::kSuccess) {
            EXPECT_EQ(result, err::kNoMoreItems);
            break;
        }
        std::uint32_t type = 0, required = 0;
        platform::WinError query = devices().GetDeviceRegistryProperty(
            list, device, spdrp::kHardwareId, type, nullptr, 0, required);
        if (query == err::kInvalidData) continue;
        ASSERT_EQ(query, err::kInsufficientBuffer);
        ASSERT_GT(required, 2u);
        // Room beyond the value, as the hardware-ID reader gives it (twice the size plus 4).
        platform::Bytes buffer(2 * required + 4, 0xCC);
        std::uint32_t needed = 0;
        ASSERT_EQ(devices().GetDeviceRegistryProperty(
                      list, device, spdrp::kHardwareId, type, buffer.data(),
                      static_cast<std::uint32_t>(buffer.size()), needed),
                  err::kSuccess);
        EXPECT_EQ(type, kRegMultiSz);
        EXPECT_EQ(needed, required);
        EXPECT_NE(buffer[0] | buffer[1], 0);  // a first hardware ID
        WINDOWS_BEHAVIOUR("Wine reports hardware-ID lists without their final zeros") {
            EXPECT_EQ(buffer[required], 0xCC);  // nothing written beyond the value
            EXPECT_EQ(buffer[required - 1], 0);
            EXPECT_EQ(buffer[required - 2], 0);
        }
        ++withIds;
    }
    EXPECT_LT(index, 5000u);
    EXPECT_GT(withIds, 0) << "no present device with hardware IDs to check";
    EXPECT_TRUE(devices().DestroyDeviceInfoList(list));
    if (before >= 0) {
        EXPECT_EQ(env_->OpenHandles(), before);
    }
}

TEST_F(DeviceListContract, TooSmallBufferGivesTheRequiredSize) {
    Handle list = 0;
    ASSERT_EQ(devices().GetClassDevs(nullptr, digcf::kAllClasses | digcf::kPresent, list),
              err::kSuccess);
    DeviceInfo device;
    bool checked = false;
    for (std::uint32_t index = 0; devices().EnumDeviceInfo(list, index, device) == err::kSuccess;
         ++index) {
        std::uint32_t type = 0, required = 0;
        if (devices().GetDeviceRegistryProperty(list, device, spdrp::kHardwareId, type, nullptr, 0,
                                                required) != err::kInsufficientBuffer)
            continue;
        checked = true;
        platform::Bytes small(2, 0xCC);
        std::uint32_t needed = 0;
        EXPECT_EQ(devices().GetDeviceRegistryProperty(list, device, spdrp::kHardwareId, type,
                                                      small.data(), 2, needed),
                  err::kInsufficientBuffer);
        EXPECT_EQ(needed, required);
        break;
    }
    EXPECT_TRUE(checked) << "no present device with hardware IDs to check";
    EXPECT_TRUE(devices().DestroyDeviceInfoList(list));
}

// RegisterDeviceNotificationW for a window, with the device-interface filter the control panel
// passes (size 32, device type 5, no class) and all interface classes: a handle that
// unregisters once.
TEST_F(DeviceListContract, AWindowRegistersForTheInterfacesOfEveryClass) {
    const Handle window = env_->CreateTestWindow(L"ContractNotifyWindow", L"Contract notify");
    ASSERT_NE(window, 0u);
    struct Case {
        const char* name;
        Guid classGuid;
        std::uint32_t flags;
    };
    const Guid hid{0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};
    for (const Case& c :
         {Case{"all classes", Guid{}, platform::device_notify::kAllInterfaceClasses},
          Case{"HID class", hid, platform::device_notify::kWindowHandle}}) {
        platform::DeviceInterfaceFilter filter;
        filter.classGuid = c.classGuid;
        EXPECT_EQ(filter.size, 32u);
        EXPECT_EQ(filter.deviceType, 5u);
        const Handle notification =
            devices().RegisterInterfaceNotification(window, filter, c.flags);
        EXPECT_NE(notification, 0u) << c.name;
        if (notification != 0) {
            EXPECT_TRUE(devices().UnregisterInterfaceNotification(notification));
        }
    }
    env_->DestroyTestWindow(window);
}

}  // namespace
}  // namespace contract
