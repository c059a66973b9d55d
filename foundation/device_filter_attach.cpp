/*
 * Puts a named filter driver at the front of the lower-filter lists of matching devices, or takes
 * it out of them, building on the read, write, walk and restart helpers of device_filters.
 * AttachLowerFilter and DetachLowerFilter each rewrite one device's list. The two summary
 * functions walk the matching devices through ForEachMatchingDevice and count what happened.
 * Detaching walks twice: first over all devices to change the lists, recording each device
 * instance it changed, then over the present devices to restart only the recorded ones.
 */
#include "foundation/device_filter_attach.h"

#include <set>

#include "platform/text.h"

namespace foundation {

int AttachLowerFilter(platform::DeviceList& devices, platform::Handle list,
                      const platform::DeviceInfo& device, const std::wstring& name) {
    // A device with no property, or with a value that is not a multi-string, counts as an empty
    // list, so attaching writes a list that holds only the name.
    std::vector<std::wstring> current =
        ReadLowerFilters(devices, list, device).value_or(std::vector<std::wstring>{});
    // Only the first entry is compared: ["x","name"] is still rewritten, as ["name","x"].
    if (!current.empty() && platform::text::EqualsNoCase(current.front(), name))
        return attach::kAlreadyFirst;
    std::vector<std::wstring> filters{name};
    // Dropping every other copy keeps the name in the list once, spelled as the caller gave it;
    // ["a","NAME","b"] with name "name" becomes ["name","a","b"].
    for (std::wstring& entry : current)
        if (!platform::text::EqualsNoCase(entry, name)) filters.push_back(std::move(entry));
    return WriteLowerFilters(devices, list, device, filters) == platform::err::kSuccess
               ? attach::kAttached
               : attach::kWriteFailed;
}

AttachSummary AttachFilterToMatchingDevices(platform::DeviceList& devices,
                                            const platform::Guid& classGuid,
                                            const std::wstring& referenceId,
                                            const CDeviceIdMgr& manager, const std::wstring& name) {
    AttachSummary summary;
    // When the present-device list cannot be had, listed is false and every counter stays 0.
    summary.listed =
        ForEachMatchingDevice(devices, classGuid, DeviceScope::PresentDevices, referenceId, manager,
                              [&](platform::Handle list, const platform::DeviceInfo& device) {
                                  ++summary.matching;
                                  // kAlreadyFirst falls to the default case, so that device is
                                  // counted as matching only and is not restarted.
                                  switch (AttachLowerFilter(devices, list, device, name)) {
                                      case attach::kAttached:
                                          ++summary.attached;
                                          (void)RestartDevice(devices, list, device);
                                          break;
                                      case attach::kWriteFailed:
                                          ++summary.failed;
                                          break;
                                      default:
                                          break;
                                  }
                              });
    return summary;
}

bool DetachLowerFilter(platform::DeviceList& devices, platform::Handle list,
                       const platform::DeviceInfo& device, const std::wstring& name) {
    // With no property, or one of the wrong type, there is nothing to take out: false, and nothing
    // is written.
    auto current = ReadLowerFilters(devices, list, device);
    if (!current) return false;
    std::vector<std::wstring> kept;
    for (std::wstring& entry : *current)
        if (!platform::text::EqualsNoCase(entry, name)) kept.push_back(std::move(entry));
    // An unchanged size means no entry matched, so nothing is written. A list holding only the
    // name becomes empty, and WriteLowerFilters then deletes the property.
    if (kept.size() == current->size()) return false;
    return WriteLowerFilters(devices, list, device, kept) == platform::err::kSuccess;
}

DetachSummary DetachFilterFromMatchingDevices(platform::DeviceList& devices,
                                              const platform::Guid& classGuid,
                                              const std::wstring& referenceId,
                                              const CDeviceIdMgr& manager,
                                              const std::wstring& name) {
    DetachSummary summary;
    // Each walk has its own list and its own DeviceInfo records, so the device instance number is
    // what links the second walk to the first.
    std::set<std::uint32_t> changed;  // device instances
    bool all =
        ForEachMatchingDevice(devices, classGuid, DeviceScope::AllDevices, referenceId, manager,
                              [&](platform::Handle list, const platform::DeviceInfo& device) {
                                  if (!DetachLowerFilter(devices, list, device, name)) return;
                                  ++summary.detached;
                                  changed.insert(device.devInst);
                              });
    // This walk lists only the present devices, because a device that is not plugged in cannot be
    // restarted.
    bool present =
        ForEachMatchingDevice(devices, classGuid, DeviceScope::PresentDevices, referenceId, manager,
                              [&](platform::Handle list, const platform::DeviceInfo& device) {
                                  if (changed.count(device.devInst) == 0) return;
                                  ++summary.restarted;
                                  if (!RestartDevice(devices, list, device)) ++summary.notRestarted;
                              });
    // If the first walk fails, the second still runs but finds nothing in `changed`. In either
    // case, what was counted is kept.
    summary.listed = all && present;
    return summary;
}

}  // namespace foundation
