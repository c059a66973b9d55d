// Attaching a filter driver: the driver's name first in the lower filters of every present
// matching device (device_filters.h), other entries kept in their order, never twice, and the
// devices whose list changed restarted. The companion service does this for the extension
// driver; the installer only ever removes it. Detaching takes the driver's entries out again
// and leaves every other driver's entry in place (the uninstaller).
#pragma once

#include <string>

#include "foundation/device_filters.h"

namespace foundation {

namespace attach {
inline constexpr int kAlreadyFirst = 0;  // the list began with the driver: nothing written
inline constexpr int kAttached = 1;      // the list was written with the driver first
inline constexpr int kWriteFailed = 2;   // the device refused the new list
}  // namespace attach

// The device's lower filters with `name` (case ignored) first: an existing entry further down
// moves to the front, every other entry stays. One of the attach results.
int AttachLowerFilter(platform::DeviceList& devices, platform::Handle list,
                      const platform::DeviceInfo& device, const std::wstring& name);

struct AttachSummary {
    bool listed = false;  // the device list could be had
    int matching = 0;     // present matching devices
    int attached = 0;     // of them, written with the driver first (and restarted)
    int failed = 0;       // of them, refusing the new list
};

// AttachLowerFilter on every present matching device; each one whose list was written is
// restarted (RestartDevice, its answer ignored). Devices that do not match are never touched.
AttachSummary AttachFilterToMatchingDevices(platform::DeviceList& devices,
                                            const platform::Guid& classGuid,
                                            const std::wstring& referenceId,
                                            const CDeviceIdMgr& manager, const std::wstring& name);

// The device's lower filters without any entry `name` (case ignored); an empty list deletes
// the property. True when the list was written (it held the name and the write worked).
bool DetachLowerFilter(platform::DeviceList& devices, platform::Handle list,
                       const platform::DeviceInfo& device, const std::wstring& name);

struct DetachSummary {
    bool listed = false;   // both device lists could be had
    int detached = 0;      // matching devices, plugged in or not, whose list lost the name
    int restarted = 0;     // present matching devices restarted after their list changed
    int notRestarted = 0;  // of them, refused the restart or asking for a reboot
};

// DetachLowerFilter on every matching device, plugged in or not; then every present matching
// device whose list changed is restarted (the answers counted).
DetachSummary DetachFilterFromMatchingDevices(platform::DeviceList& devices,
                                              const platform::Guid& classGuid,
                                              const std::wstring& referenceId,
                                              const CDeviceIdMgr& manager,
                                              const std::wstring& name);

}  // namespace foundation
