#include "foundation/device_filter_attach.h"

#include "platform/text.h"

namespace foundation {

int AttachLowerFilter(platform::DeviceList& devices, platform::Handle list,
                      const platform::DeviceInfo& device, const std::wstring& name) {
    std::vector<std::wstring> current =
        ReadLowerFilters(devices, list, device).value_or(std::vector<std::wstring>{});
    if (!current.empty() && platform::text::EqualsNoCase(current.front(), name))
        return attach::kAlreadyFirst;
    std::vector<std::wstring> filters{name};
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
    summary.listed =
        ForEachMatchingDevice(devices, classGuid, DeviceScope::PresentDevices, referenceId, manager,
                              [&](platform::Handle list, const platform::DeviceInfo& device) {
                                  ++summary.matching;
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

}  // namespace foundation
