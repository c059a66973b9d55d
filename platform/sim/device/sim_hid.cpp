/*
 * Serves HID access over a deque of simulated interfaces: enumeration yields paths, Open maps a
 * counted handle to an interface index, and each later call resolves the handle through Find. Find
 * treats the handle of an unplugged interface as dead. Capabilities and reports are forwarded to
 * the interface's virtual chip when it has one.
 */
#include "platform/sim/device/sim_hid.h"

#include "platform/text.h"

namespace platform::sim {

SimHidInterface& SimHid::Add(SimHidInterface item) {
    // A deque keeps references to its elements valid on push_back, so the reference returned here,
    // and those from earlier calls, stay usable as more interfaces are added.
    interfaces_.push_back(std::move(item));
    return interfaces_.back();
}

std::vector<std::wstring> SimHid::InterfacePaths() {
    // The counter moves even when enumeration fails and an empty list comes back.
    ++enumerations_;
    std::vector<std::wstring> paths;
    if (enumerationFails_) return paths;
    for (const SimHidInterface& item : interfaces_)
        if (item.present && !item.detailFails) paths.push_back(item.path);
    return paths;
}

Handle SimHid::Open(const std::wstring& path) {
    for (std::size_t i = 0; i < interfaces_.size(); ++i) {
        const SimHidInterface& item = interfaces_[i];
        // Paths compare case-insensitively; the first present interface that opens wins, and 0
        // means none did.
        if (!item.present || !item.opens || !text::EqualsNoCase(item.path, path)) continue;
        Handle h = handles_.Open();
        open_[h] = i;
        return h;
    }
    return 0;
}

SimHidInterface* SimHid::Find(Handle device) {
    auto it = open_.find(device);
    if (it == open_.end()) return nullptr;
    SimHidInterface& item = interfaces_[it->second];
    // The entry stays in open_, so Close still releases the handle.
    return item.present ? &item : nullptr;  // a handle of an unplugged device is dead
}

bool SimHid::GetAttributes(Handle device, HidAttributes& attributes) {
    SimHidInterface* item = Find(device);
    if (item == nullptr) return false;
    attributes = item->attributes;
    return true;
}

bool SimHid::GetCaps(Handle device, HidCaps& caps) {
    SimHidInterface* item = Find(device);
    if (item == nullptr || item->chip == nullptr || item->chip->capsFail()) return false;
    caps = HidCaps{};
    // Usage page and usage are the same for every chip; only the report lengths come from the
    // chip's config.
    caps.usagePage = 0xFF00;
    caps.usage = 0x01;
    caps.outputReportByteLength = item->chip->config().outputReportLength;
    caps.inputReportByteLength = item->chip->config().inputReportLength;
    return true;
}

bool SimHid::SetOutputReport(Handle device, const std::uint8_t* data, std::uint32_t length) {
    // Counted before the handle is checked, so failed reports count too.
    ++reports_;
    SimHidInterface* item = Find(device);
    if (item == nullptr || item->chip == nullptr) return false;
    return item->chip->SetOutputReport(data, length);
}

bool SimHid::GetInputReport(Handle device, std::uint8_t* data, std::uint32_t length) {
    ++reports_;
    SimHidInterface* item = Find(device);
    if (item == nullptr || item->chip == nullptr) return false;
    return item->chip->GetInputReport(data, length);
}

bool SimHid::Close(Handle device) {
    // Closing the handle of an unplugged device still succeeds, since open_ keeps its entry.
    if (open_.erase(device) == 0) return false;
    return handles_.Close(device);
}

}  // namespace platform::sim
