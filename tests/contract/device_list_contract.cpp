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
    ExpectHandlesAsBefore(before);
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
    ExpectHandlesAsBefore(before);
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

// The lists the filter removal asks for: every device of every class, plugged in or not,
// holds at least the present ones.
TEST_F(DeviceListContract, AllDevicesIncludeThePresentOnes) {
    auto count = [this](std::uint32_t flags) {
        Handle list = 0;
        EXPECT_EQ(devices().GetClassDevs(&platform::devclass::kHidClass, flags, list),
                  err::kSuccess);
        std::uint32_t n = 0;
        DeviceInfo device;
        while (devices().EnumDeviceInfo(list, n, device) == err::kSuccess)
            ++n;
        EXPECT_TRUE(devices().DestroyDeviceInfoList(list));
        return n;
    };
    const std::uint32_t present = count(digcf::kAllClasses | digcf::kPresent);
    EXPECT_GT(present, 0u);
    EXPECT_GE(count(digcf::kAllClasses), present);
}

// Lower filters of every present device: missing, or a zero-ended REG_MULTI_SZ; the install
// parameters can be read (no reboot pending), property-change parameters can be set, and
// deleting lower filters from a device that has none leaves it without them. No device is
// restarted here.
TEST_F(DeviceListContract, LowerFiltersInstallParametersAndPropertyChangeParameters) {
    const long before = env_->OpenHandles();
    Handle list = 0;
    ASSERT_EQ(devices().GetClassDevs(nullptr, digcf::kAllClasses | digcf::kPresent, list),
              err::kSuccess);
    DeviceInfo device;
    bool deleted = false;
    std::uint32_t index = 0;
    for (; devices().EnumDeviceInfo(list, index, device) == err::kSuccess; ++index) {
        std::uint32_t type = 0, required = 0;
        const platform::WinError query = devices().GetDeviceRegistryProperty(
            list, device, spdrp::kLowerFilters, type, nullptr, 0, required);
        if (query == err::kInsufficientBuffer) {
            platform::Bytes buffer(2 * required + 4, 0);
            std::uint32_t needed = 0;
            EXPECT_EQ(devices().GetDeviceRegistryProperty(
                          list, device, spdrp::kLowerFilters, type, buffer.data(),
                          static_cast<std::uint32_t>(buffer.size()), needed),
                      err::kSuccess);
            EXPECT_EQ(type, kRegMultiSz);
            continue;
        }
        EXPECT_EQ(query, err::kInvalidData);
        std::uint32_t flags = 0xFFFFFFFF;
        EXPECT_EQ(devices().GetDeviceInstallFlags(list, device, flags), err::kSuccess);
        EXPECT_EQ(flags & platform::di::kNeedReboot, 0u);
        platform::PropertyChangeParams params;
        params.stateChange = platform::dics::kDisable;
        params.scope = platform::dics::kFlagConfigSpecific;
        WINDOWS_BEHAVIOUR("Wine's SetupDiSetClassInstallParamsW is a stub that fails") {
            EXPECT_EQ(devices().SetPropertyChangeParams(list, device, params), err::kSuccess);
        }
        if (!deleted) {
            deleted = true;
            EXPECT_EQ(
                devices().SetDeviceRegistryProperty(list, device, spdrp::kLowerFilters, nullptr, 0),
                err::kSuccess);
            WINDOWS_BEHAVIOUR("Wine stores an empty list instead of deleting the property") {
                EXPECT_EQ(devices().GetDeviceRegistryProperty(list, device, spdrp::kLowerFilters,
                                                              type, nullptr, 0, required),
                          err::kInvalidData);
            }
        }
    }
    EXPECT_GT(index, 0u);
    EXPECT_TRUE(deleted) << "no present device without lower filters";
    EXPECT_TRUE(devices().DestroyDeviceInfoList(list));
    ExpectHandlesAsBefore(before);
}

TEST_F(DeviceListContract, CallsOnAListThatIsNoneFailWithAnInvalidHandle) {
    const Handle invalid = static_cast<Handle>(-1);  // INVALID_HANDLE_VALUE
    DeviceInfo device;
    std::uint32_t flags = 0;
    const std::uint8_t data[4] = {'X', 0, 0, 0};
    EXPECT_EQ(devices().EnumDeviceInfo(invalid, 0, device), err::kInvalidHandle);
    EXPECT_EQ(devices().SetDeviceRegistryProperty(invalid, device, spdrp::kLowerFilters, data, 4),
              err::kInvalidHandle);
    EXPECT_EQ(devices().SetPropertyChangeParams(invalid, device, {}), err::kInvalidHandle);
    const platform::WinError call =
        devices().CallClassInstaller(platform::kDifPropertyChange, invalid, device);
    if (!env_->ExpectWow64()) {
        EXPECT_EQ(call, err::kInvalidHandle);
    } else {
        WINDOWS_BEHAVIOUR("Wine's class installer does not refuse a 32-bit process") {
            EXPECT_EQ(call, platform::setupapi_err::kInWow64)
                << "refused before the handle is seen";
        }
    }
    EXPECT_EQ(devices().GetDeviceInstallFlags(invalid, device, flags), err::kInvalidHandle);
}

// A 32-bit process on 64-bit Windows cannot change a device's state: the class installer
// refuses the property change with ERROR_IN_WOW64 before it looks at the parameters, so no
// device is disabled. Only asked where the refusal is expected: elsewhere the call could
// restart a real device.
TEST_F(DeviceListContract, TheClassInstallerRefusesA32BitProcessOn64BitWindows) {
    if (!env_->ExpectWow64()) GTEST_SKIP() << "a native process: the call would be carried out";
    Handle list = 0;
    ASSERT_EQ(devices().GetClassDevs(nullptr, digcf::kAllClasses | digcf::kPresent, list),
              err::kSuccess);
    DeviceInfo device;
    ASSERT_EQ(devices().EnumDeviceInfo(list, 0, device), err::kSuccess);
    // No class-install parameters are set, so a call that got past the refusal has nothing
    // to carry out either.
    const platform::WinError call =
        devices().CallClassInstaller(platform::kDifPropertyChange, list, device);
    RecordProperty("class_installer_result", std::to_string(call));
    WINDOWS_BEHAVIOUR("Wine's SetupDiCallClassInstaller does not refuse a 32-bit process") {
        EXPECT_EQ(call, platform::setupapi_err::kInWow64);
    }
    EXPECT_NE(call, err::kSuccess);
    EXPECT_TRUE(devices().DestroyDeviceInfoList(list));
}

}  // namespace
}  // namespace contract
