// Device matching and the filter-driver operations on matching devices: the lower-filter
// removal, device restarts through the class installer, and a walk over the matching devices
// on which other modules build their own filter changes (the installer, the companion service
// and the uninstaller share these).
//
// A device matches when the first string of its hardware IDs has exactly the reference ID's
// length and the device-ID group accepts it; the reference ID's text serves only for its
// length. Lists always cover every setup class (DIGCF_ALLCLASSES), so the class argument does
// not narrow them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/device_id_group.h"
#include "platform/device_list.h"

namespace foundation {

// Which devices a walk lists: every device, plugged in or not, or the present ones only.
enum class DeviceScope { AllDevices, PresentDevices };

// The first hardware ID of `device` when the device matches; nullopt otherwise.
std::optional<std::wstring> MatchingHardwareId(platform::DeviceList& devices, platform::Handle list,
                                               const platform::DeviceInfo& device,
                                               const std::wstring& referenceId,
                                               const CDeviceIdMgr& manager);

using MatchingDeviceVisit =
    std::function<void(platform::Handle list, const platform::DeviceInfo& device)>;
// A step of the walk below, given the device's first hardware ID; false ends the walk.
using MatchingDeviceStep = std::function<bool(
    platform::Handle list, const platform::DeviceInfo& device, const std::wstring& hardwareId)>;

// The list-and-match walk under every device search: lists the devices of `classGuid` with
// the SetupAPI `listFlags`, calls `step` for each matching device in list order until it
// returns false, then destroys the list. False when the list cannot be had.
bool WalkMatchingDevices(platform::DeviceList& devices, const platform::Guid& classGuid,
                         std::uint32_t listFlags, const std::wstring& referenceId,
                         const CDeviceIdMgr& manager, const MatchingDeviceStep& step);

// Calls `visit` for every matching device of a list of all classes in `scope`, in list order,
// then destroys the list. False when the list cannot be had (nothing visited).
bool ForEachMatchingDevice(platform::DeviceList& devices, const platform::Guid& classGuid,
                           DeviceScope scope, const std::wstring& referenceId,
                           const CDeviceIdMgr& manager, const MatchingDeviceVisit& visit);

// SPDRP_LOWERFILTERS of a device: its strings when the property exists and is REG_MULTI_SZ,
// nullopt otherwise.
std::optional<std::vector<std::wstring>> ReadLowerFilters(platform::DeviceList& devices,
                                                          platform::Handle list,
                                                          const platform::DeviceInfo& device);
// Writes the lower filters as REG_MULTI_SZ; an empty list deletes the property.
platform::WinError WriteLowerFilters(platform::DeviceList& devices, platform::Handle list,
                                     const platform::DeviceInfo& device,
                                     const std::vector<std::wstring>& filters);

// Deletes the lower filters of every matching device, plugged in or not, whose list begins
// with `name` (case ignored); lists that begin with another driver are kept. 0, or 1 when the
// device list cannot be had.
int RemoveLowerFilter(platform::DeviceList& devices, const platform::Guid& classGuid,
                      const std::wstring& referenceId, const CDeviceIdMgr& manager,
                      const std::wstring& name);
// Restarts every present matching device (answers ignored). 0, or 1 when the device list
// cannot be had.
int RestartMatchingDevices(platform::DeviceList& devices, const platform::Guid& classGuid,
                           const std::wstring& referenceId, const CDeviceIdMgr& manager);
// Disables and enables the device (DIF_PROPERTYCHANGE, configuration-specific, profile 0):
// true when Windows asks for no reboot. Any failing call answers false at once, so a device
// that could not be disabled is not enabled again. Windows refuses it to a 32-bit process on
// 64-bit Windows (device_restart_handover.h hands the restart over there).
bool RestartDevice(platform::DeviceList& devices, platform::Handle list,
                   const platform::DeviceInfo& device);
// RemoveLowerFilter, and only when it gave 0, RestartMatchingDevices.
void DetachFilterAndRestart(platform::DeviceList& devices, const platform::Guid& classGuid,
                            const std::wstring& referenceId, const CDeviceIdMgr& manager,
                            const std::wstring& name);

}  // namespace foundation
