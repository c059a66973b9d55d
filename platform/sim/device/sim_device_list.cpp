#include "platform/sim/device/sim_device_list.h"

#include <algorithm>
#include <cstring>

#include "platform/registry.h"

namespace platform::sim {

std::uint32_t SimDeviceTree::Add(SimDeviceNode node) {
    std::uint32_t devInst = next_++;
    nodes_.emplace(devInst, std::move(node));
    return devInst;
}

void SimDeviceTree::SetPresent(std::uint32_t devInst, bool present) {
    if (auto* node = Find(devInst)) node->present = present;
}

void SimDeviceTree::Remove(std::uint32_t devInst) {
    nodes_.erase(devInst);
}

SimDeviceNode* SimDeviceTree::Find(std::uint32_t devInst) {
    auto it = nodes_.find(devInst);
    return it == nodes_.end() ? nullptr : &it->second;
}

WinError SimDeviceList::GetClassDevs(const Guid* classGuid, std::uint32_t flags, Handle& list) {
    list = 0;
    if (failNext_ != err::kSuccess) {
        WinError error = failNext_;
        failNext_ = err::kSuccess;
        return error;
    }
    bool all = (flags & digcf::kAllClasses) != 0;
    if (!all && classGuid == nullptr) return err::kInvalidParameter;
    std::vector<std::uint32_t> members;
    for (const auto& [devInst, node] : tree_.nodes()) {
        if ((flags & digcf::kPresent) && !node.present) continue;
        if (!all) {
            bool inClass = (flags & digcf::kDeviceInterface)
                               ? std::count(node.interfaceClasses.begin(),
                                            node.interfaceClasses.end(), *classGuid) > 0
                               : node.setupClass == *classGuid;
            if (!inClass) continue;
        }
        members.push_back(devInst);
    }
    list = handles_.Open();
    lists_[list] = std::move(members);
    return err::kSuccess;
}

WinError SimDeviceList::EnumDeviceInfo(Handle list, std::uint32_t index, DeviceInfo& device) {
    auto it = lists_.find(list);
    if (it == lists_.end()) return err::kInvalidHandle;
    if (index >= it->second.size()) return err::kNoMoreItems;
    std::uint32_t devInst = it->second[index];
    const SimDeviceNode* node = tree_.Find(devInst);
    device.classGuid = node ? node->setupClass : Guid{};
    device.devInst = devInst;
    device.reserved = list;
    return err::kSuccess;
}

WinError SimDeviceList::GetDeviceRegistryProperty(Handle list, const DeviceInfo& device,
                                                  std::uint32_t property, std::uint32_t& type,
                                                  std::uint8_t* buffer, std::uint32_t size,
                                                  std::uint32_t& required) {
    auto it = lists_.find(list);
    if (it == lists_.end()) return err::kInvalidHandle;
    if (std::find(it->second.begin(), it->second.end(), device.devInst) == it->second.end())
        return err::kInvalidParameter;
    SimDeviceNode* node = tree_.Find(device.devInst);
    if (node == nullptr) return err::kInvalidParameter;
    if (property != spdrp::kHardwareId || node->hardwareIds.empty()) return err::kInvalidData;
    if (node->hardwareIdError != err::kSuccess) return node->hardwareIdError;
    RegValue value = RegValue::MultiString(node->hardwareIds);
    type = value.type;
    required = static_cast<std::uint32_t>(value.data.size());
    if (buffer == nullptr || size < required) return err::kInsufficientBuffer;
    std::memcpy(buffer, value.data.data(), value.data.size());
    return err::kSuccess;
}

bool SimDeviceList::DestroyDeviceInfoList(Handle list) {
    if (!lists_.erase(list)) return false;
    return handles_.Close(list);
}

Handle SimDeviceList::RegisterInterfaceNotification(Handle window,
                                                    const DeviceInterfaceFilter& filter,
                                                    std::uint32_t flags) {
    if (window == 0 || filter.deviceType != 5 || filter.size < 28) return 0;
    const Handle notification = nextNotification_;
    nextNotification_ += 8;
    registrations_.push_back({notification, window, filter, flags});
    if ((flags & device_notify::kAllInterfaceClasses) != 0) tree_.NotifyWindow(window);
    return notification;
}

bool SimDeviceList::UnregisterInterfaceNotification(Handle notification) {
    for (auto it = registrations_.begin(); it != registrations_.end(); ++it) {
        if (it->notification != notification) continue;
        registrations_.erase(it);
        return true;
    }
    return false;
}

}  // namespace platform::sim
