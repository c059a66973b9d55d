/*
 * Finds present devices whose hardware ID matches a reference ID under a device-ID manager, and
 * reads a device's registry property. WalkMatchingDevices opens a device list for a class, goes
 * through it by index and hands each matching device to a step from the caller, which decides
 * whether the walk goes on. FindPresentDevice builds on that walk and stops at the first match.
 * ReadHardwareIdProperty reads one property in two calls: a size query, then the real read.
 */
#include <cstring>

#include "foundation/device_filters.h"
#include "foundation/device_id_group.h"
#include "platform/port_handle.h"

namespace foundation {

namespace {

using platform::DeviceListHandle;

}  // namespace

std::optional<platform::Bytes> ReadHardwareIdProperty(platform::DeviceList& devices,
                                                      platform::Handle list,
                                                      const platform::DeviceInfo& device,
                                                      std::uint32_t property,
                                                      std::uint32_t* valueType) {
    std::uint32_t type = 0;
    std::uint32_t required = 0;
    platform::WinError sizeQuery =
        devices.GetDeviceRegistryProperty(list, device, property, type, nullptr, 0, required);
    // The size query has to fail with an insufficient-buffer error and report a non-zero size. A
    // success, or any other error, means the property cannot be read here, and the result is
    // nullopt.
    if (sizeQuery != platform::err::kInsufficientBuffer || required == 0) return std::nullopt;
    // The buffer is twice the reported size plus 4 bytes, all zeroed, so the data is always
    // followed by zero bytes. A reported size of 40 gives an 84-byte buffer.
    platform::Bytes buffer(2 * static_cast<std::size_t>(required) + 4, 0);
    std::uint32_t needed = 0;
    if (devices.GetDeviceRegistryProperty(list, device, property, type, buffer.data(),
                                          static_cast<std::uint32_t>(buffer.size()),
                                          needed) != platform::err::kSuccess)
        return std::nullopt;
    // The type is written only when the caller passed a place for it, and only after the read
    // succeeded.
    if (valueType) *valueType = type;
    return buffer;
}

bool FindPresentDevice(platform::DeviceList& devices, const platform::Guid& classGuid,
                       const std::wstring& referenceId, const CDeviceIdMgr& manager,
                       std::wstring* found, DeviceSearch search) {
    // Present devices only. An interface-class search lists device interfaces of the class, and
    // any other search lists devices of all classes.
    const std::uint32_t flags = platform::digcf::kPresent | (search == DeviceSearch::InterfaceClass
                                                                 ? platform::digcf::kDeviceInterface
                                                                 : platform::digcf::kAllClasses);
    bool matched = false;
    (void)WalkMatchingDevices(
        devices, classGuid, flags, referenceId, manager,
        [&](platform::Handle, const platform::DeviceInfo&, const std::wstring& hardwareId) {
            if (found) *found = hardwareId;
            matched = true;
            // Returning false ends the walk, so `found` holds the first matching hardware ID in
            // list order.
            return false;
        });
    return matched;
}

bool WalkMatchingDevices(platform::DeviceList& devices, const platform::Guid& classGuid,
                         std::uint32_t listFlags, const std::wstring& referenceId,
                         const CDeviceIdMgr& manager, const MatchingDeviceStep& step) {
    platform::Handle list = 0;
    // False only when the list cannot be opened. A list with no matching device still gives true.
    if (devices.GetClassDevs(&classGuid, listFlags, list) != platform::err::kSuccess) return false;
    // The guard takes the list from here on, so every return after this point goes through it.
    DeviceListHandle guard(devices, list);
    platform::DeviceInfo device;
    // Enumeration ends at the first index for which EnumDeviceInfo does not succeed.
    for (std::uint32_t index = 0;
         devices.EnumDeviceInfo(list, index, device) == platform::err::kSuccess; ++index) {
        if (std::optional<std::wstring> id =
                MatchingHardwareId(devices, list, device, referenceId, manager)) {
            // A step that returns false ends the walk early. The later devices are not examined.
            if (!step(list, device, *id)) break;
        }
    }
    return true;
}

}  // namespace foundation
