/*
 * Implements device matching and the lower-filter operations of device_filters.h on top of the
 * platform device-list wrapper. Every device search here goes through ForEachMatchingDevice. It
 * turns the scope into SetupAPI flags and hands each matching device of WalkMatchingDevices to a
 * visitor; the removal and restart functions are such visitors. Lower filters are read and written
 * as REG_MULTI_SZ. A restart is a disable and then an enable through the class installer, followed
 * by a check for a reboot request.
 */
#include "foundation/device_filters.h"

#include "platform/registry.h"
#include "platform/text.h"

namespace foundation {

namespace {

// The strings of a REG_MULTI_SZ buffer up to the first empty one (the buffer ends in zeros).
std::vector<std::wstring> MultiStrings(const platform::Bytes& buffer) {
    return platform::RegValue{platform::regtype::kMultiSz, buffer}.AsMultiString();
}

bool PropertyChange(platform::DeviceList& devices, platform::Handle list,
                    const platform::DeviceInfo& device, std::uint32_t stateChange) {
    // Both calls must succeed: first the parameters are attached to the device, then
    // DIF_PROPERTYCHANGE applies them. With the configuration-specific scope, profile 0 means the
    // current hardware profile.
    platform::PropertyChangeParams params;
    params.stateChange = stateChange;
    params.scope = platform::dics::kFlagConfigSpecific;
    params.hwProfile = 0;
    return devices.SetPropertyChangeParams(list, device, params) == platform::err::kSuccess &&
           devices.CallClassInstaller(platform::kDifPropertyChange, list, device) ==
               platform::err::kSuccess;
}

}  // namespace

std::optional<std::wstring> MatchingHardwareId(platform::DeviceList& devices, platform::Handle list,
                                               const platform::DeviceInfo& device,
                                               const std::wstring& referenceId,
                                               const CDeviceIdMgr& manager) {
    // The hardware IDs arrive as raw bytes and are split into strings below.
    std::optional<platform::Bytes> ids =
        ReadHardwareIdProperty(devices, list, device, platform::spdrp::kHardwareId);
    if (!ids) return std::nullopt;
    std::vector<std::wstring> strings = MultiStrings(*ids);
    if (strings.empty()) return std::nullopt;
    // Only the first hardware ID is tested. The length check comes first, so a 21-character
    // reference rejects a 22-character ID before the group is asked.
    if (strings.front().size() != referenceId.size() || !manager.IsSupportedId(strings.front()))
        return std::nullopt;
    return strings.front();
}

bool ForEachMatchingDevice(platform::DeviceList& devices, const platform::Guid& classGuid,
                           DeviceScope scope, const std::wstring& referenceId,
                           const CDeviceIdMgr& manager, const MatchingDeviceVisit& visit) {
    // DIGCF_ALLCLASSES is always set, so classGuid does not narrow the list; PresentDevices adds
    // only DIGCF_PRESENT.
    const std::uint32_t flags =
        platform::digcf::kAllClasses |
        (scope == DeviceScope::PresentDevices ? platform::digcf::kPresent : 0u);
    return WalkMatchingDevices(
        devices, classGuid, flags, referenceId, manager,
        [&](platform::Handle list, const platform::DeviceInfo& device, const std::wstring&) {
            visit(list, device);
            return true;
        });
}

std::optional<std::vector<std::wstring>> ReadLowerFilters(platform::DeviceList& devices,
                                                          platform::Handle list,
                                                          const platform::DeviceInfo& device) {
    std::uint32_t type = 0;
    std::optional<platform::Bytes> value =
        ReadHardwareIdProperty(devices, list, device, platform::spdrp::kLowerFilters, &type);
    // A value of another registry type is treated as if there were no value.
    if (!value || type != platform::regtype::kMultiSz) return std::nullopt;
    return MultiStrings(*value);
}

platform::WinError WriteLowerFilters(platform::DeviceList& devices, platform::Handle list,
                                     const platform::DeviceInfo& device,
                                     const std::vector<std::wstring>& filters) {
    // Passing null with size 0 deletes the property instead of storing an empty multi-string.
    if (filters.empty())
        return devices.SetDeviceRegistryProperty(list, device, platform::spdrp::kLowerFilters,
                                                 nullptr, 0);
    // RegValue::MultiString builds the zero-separated buffer, and its byte size goes to SetupAPI
    // as given.
    const platform::RegValue value = platform::RegValue::MultiString(filters);
    return devices.SetDeviceRegistryProperty(list, device, platform::spdrp::kLowerFilters,
                                             value.data.data(),
                                             static_cast<std::uint32_t>(value.data.size()));
}

int RemoveLowerFilter(platform::DeviceList& devices, const platform::Guid& classGuid,
                      const std::wstring& referenceId, const CDeviceIdMgr& manager,
                      const std::wstring& name) {
    // The walk covers all devices, plugged in or not, so a device that is unplugged now also loses
    // the filter.
    const bool listed =
        ForEachMatchingDevice(devices, classGuid, DeviceScope::AllDevices, referenceId, manager,
                              [&](platform::Handle list, const platform::DeviceInfo& device) {
                                  std::optional<std::vector<std::wstring>> filters =
                                      ReadLowerFilters(devices, list, device);
                                  // Only a list whose first entry is the name is touched, and the
                                  // whole property is deleted: ["name","other"] loses "other" too,
                                  // while ["other","name"] stays as it is.
                                  if (!filters || filters->empty() ||
                                      !platform::text::EqualsNoCase(filters->front(), name))
                                      return;
                                  (void)devices.SetDeviceRegistryProperty(
                                      list, device, platform::spdrp::kLowerFilters, nullptr, 0);
                              });
    // The result tells only whether the list could be had; the deletes' own answers are ignored.
    return listed ? 0 : 1;
}

int RestartMatchingDevices(platform::DeviceList& devices, const platform::Guid& classGuid,
                           const std::wstring& referenceId, const CDeviceIdMgr& manager) {
    const bool listed =
        ForEachMatchingDevice(devices, classGuid, DeviceScope::PresentDevices, referenceId, manager,
                              [&](platform::Handle list, const platform::DeviceInfo& device) {
                                  (void)RestartDevice(devices, list, device);
                              });
    return listed ? 0 : 1;
}

bool RestartDevice(platform::DeviceList& devices, platform::Handle list,
                   const platform::DeviceInfo& device) {
    // Disabling and then enabling the device reloads its driver stack, which is when a changed
    // filter list takes effect.
    if (!PropertyChange(devices, list, device, platform::dics::kDisable)) return false;
    if (!PropertyChange(devices, list, device, platform::dics::kEnable)) return false;
    std::uint32_t flags = 0;
    // The install flags are read after the enable. If the class installer set DI_NEEDREBOOT, the
    // restart has not finished, so the answer is false.
    if (devices.GetDeviceInstallFlags(list, device, flags) != platform::err::kSuccess) return false;
    return (flags & platform::di::kNeedReboot) == 0;
}

void DetachFilterAndRestart(platform::DeviceList& devices, const platform::Guid& classGuid,
                            const std::wstring& referenceId, const CDeviceIdMgr& manager,
                            const std::wstring& name) {
    // The restart uses a separate list of present devices, and it is skipped when the all-devices
    // list could not be had.
    if (RemoveLowerFilter(devices, classGuid, referenceId, manager, name) == 0)
        (void)RestartMatchingDevices(devices, classGuid, referenceId, manager);
}

}  // namespace foundation
