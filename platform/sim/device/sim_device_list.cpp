/*
 * Keeps a tree of simulated device nodes keyed by instance number and serves SetupAPI-style device
 * lists over it. GetClassDevs copies the matching instance numbers into a per-list state under a
 * counted handle. Later calls reach a device through Member, which checks that the list is open,
 * that the device is one of its members and that the node still exists in the tree. Class-install
 * parameters and install flags live in the list state, so they belong to one list; enable state,
 * lower filters and the change log live on the tree. Interface-notification registrations are kept
 * apart from lists and can pass a window to the tree's notify hook.
 */
#include "platform/sim/device/sim_device_list.h"

#include <algorithm>
#include <cstring>

#include "platform/registry.h"

namespace platform::sim {

// Instance numbers start at 1 and only grow, so the number of a removed node is never handed out
// again.
std::uint32_t SimDeviceTree::Add(SimDeviceNode node) {
    std::uint32_t devInst = next_++;
    nodes_.emplace(devInst, std::move(node));
    return devInst;
}

void SimDeviceTree::SetPresent(std::uint32_t devInst, bool present) {
    // An unknown instance number is ignored.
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
    // The injected error is one-shot: it is cleared before returning, so the next call runs
    // normally, and the failing call opens no handle.
    if (failNext_ != err::kSuccess) {
        WinError error = failNext_;
        failNext_ = err::kSuccess;
        return error;
    }
    // With kAllClasses the class GUID is never read, so it may be null; without that flag a null
    // GUID is refused.
    bool all = (flags & digcf::kAllClasses) != 0;
    if (!all && classGuid == nullptr) return err::kInvalidParameter;
    std::vector<std::uint32_t> members;
    for (const auto& [devInst, node] : tree_.nodes()) {
        if ((flags & digcf::kPresent) && !node.present) continue;
        if (!all) {
            // With kDeviceInterface a node matches when the GUID is among its interface classes;
            // otherwise its setup class must equal it. For example, a node of setup class A
            // exposing interface B is listed for (B, kDeviceInterface) but not for (B, 0).
            bool inClass = (flags & digcf::kDeviceInterface)
                               ? std::count(node.interfaceClasses.begin(),
                                            node.interfaceClasses.end(), *classGuid) > 0
                               : node.setupClass == *classGuid;
            if (!inClass) continue;
        }
        members.push_back(devInst);
    }
    // The members are a snapshot: nodes added to the tree later never join this list, and removed
    // nodes stay members until a lookup fails to find them.
    list = handles_.Open();
    lists_[list].members = std::move(members);
    return err::kSuccess;
}

WinError SimDeviceList::EnumDeviceInfo(Handle list, std::uint32_t index, DeviceInfo& device) {
    auto it = lists_.find(list);
    if (it == lists_.end()) return err::kInvalidHandle;
    // An index past the end gives kNoMoreItems, which ends a caller's enumeration loop.
    if (index >= it->second.members.size()) return err::kNoMoreItems;
    std::uint32_t devInst = it->second.members[index];
    const SimDeviceNode* node = tree_.Find(devInst);
    // A member removed from the tree since the snapshot still enumerates, with an empty class
    // GUID.
    device.classGuid = node ? node->setupClass : Guid{};
    device.devInst = devInst;
    device.reserved = list;
    return err::kSuccess;
}

WinError SimDeviceList::GetDeviceRegistryProperty(Handle list, const DeviceInfo& device,
                                                  std::uint32_t property, std::uint32_t& type,
                                                  std::uint8_t* buffer, std::uint32_t size,
                                                  std::uint32_t& required) {
    ListState* state = nullptr;
    SimDeviceNode* node = nullptr;
    if (WinError error = Member(list, device, state, node)) return error;
    RegValue value;
    // Only hardware IDs and lower filters can be read. A node with no hardware IDs, no lower
    // filters, or a request for any other property gets kInvalidData, and the injected hardware-ID
    // error applies only when the ID list is not empty.
    if (property == spdrp::kHardwareId && !node->hardwareIds.empty()) {
        if (node->hardwareIdError != err::kSuccess) return node->hardwareIdError;
        value = RegValue::MultiString(node->hardwareIds);
    } else if (property == spdrp::kLowerFilters && node->lowerFilters) {
        value = *node->lowerFilters;
    } else {
        return err::kInvalidData;
    }
    type = value.type;
    // required is set before the size check, so a caller can probe with a null buffer and retry;
    // 40 bytes of data with size 32 return kInsufficientBuffer and required 40, and the buffer is
    // left untouched.
    required = static_cast<std::uint32_t>(value.data.size());
    if (buffer == nullptr || size < required) return err::kInsufficientBuffer;
    std::memcpy(buffer, value.data.data(), value.data.size());
    return err::kSuccess;
}

WinError SimDeviceList::Member(Handle list, const DeviceInfo& device, ListState*& state,
                               SimDeviceNode*& node) {
    // state is set as soon as the list is found, even when the device check then fails; callers
    // read it only on success.
    auto it = lists_.find(list);
    if (it == lists_.end()) return err::kInvalidHandle;
    state = &it->second;
    const auto& members = state->members;
    if (std::find(members.begin(), members.end(), device.devInst) == members.end())
        return err::kInvalidParameter;
    node = tree_.Find(device.devInst);
    // A device still in the snapshot but removed from the tree is refused here.
    return node == nullptr ? err::kInvalidParameter : err::kSuccess;
}

WinError SimDeviceList::SetDeviceRegistryProperty(Handle list, const DeviceInfo& device,
                                                  std::uint32_t property,
                                                  const std::uint8_t* buffer, std::uint32_t size) {
    ListState* state = nullptr;
    SimDeviceNode* node = nullptr;
    if (WinError error = Member(list, device, state, node)) return error;
    if (property != spdrp::kLowerFilters) return setupapi_err::kInvalidRegProperty;
    // Deletion needs both a null buffer and zero size; a null buffer with a nonzero size, or a
    // buffer with zero size, gives kInvalidParameter.
    if (buffer == nullptr || size == 0) {
        if (buffer != nullptr || size != 0) return err::kInvalidParameter;
        node->lowerFilters.reset();
        return err::kSuccess;
    }
    // The bytes are stored unchanged with type kMultiSz; their contents are not parsed.
    node->lowerFilters = RegValue{regtype::kMultiSz, Bytes(buffer, buffer + size)};
    return err::kSuccess;
}

WinError SimDeviceList::SetPropertyChangeParams(Handle list, const DeviceInfo& device,
                                                const PropertyChangeParams& params) {
    ListState* state = nullptr;
    SimDeviceNode* node = nullptr;
    if (WinError error = Member(list, device, state, node)) return error;
    // Parameters are kept per list and per device, so a class-installer call through another list
    // for the same device finds none; a second call here overwrites the first.
    state->params[device.devInst] = params;
    return err::kSuccess;
}

WinError SimDeviceList::CallClassInstaller(std::uint32_t installFunction, Handle list,
                                           const DeviceInfo& device) {
    // This check comes before the list and device are validated, so a 32-bit caller gets kInWow64
    // even with a bad handle; with no callback set it is skipped.
    if (isWow64_ && isWow64_()) return setupapi_err::kInWow64;
    ListState* state = nullptr;
    SimDeviceNode* node = nullptr;
    if (WinError error = Member(list, device, state, node)) return error;
    // Any other install function gets kDiDoDefault after validation, leaving the node untouched.
    if (installFunction != kDifPropertyChange) return setupapi_err::kDiDoDefault;
    auto params = state->params.find(device.devInst);
    if (params == state->params.end()) return setupapi_err::kNoClassInstallParams;
    // An injected error fails the call before the enable state changes or anything is recorded.
    if (node->propertyChangeError != err::kSuccess) return node->propertyChangeError;
    const PropertyChangeParams& p = params->second;
    // Only disable and enable change the node; any other state change, such as kPropChange, is
    // still recorded.
    if (p.stateChange == dics::kDisable) node->enabled = false;
    if (p.stateChange == dics::kEnable) node->enabled = true;
    tree_.RecordStateChange({device.devInst, p.stateChange, p.scope, p.hwProfile});
    // The reboot flag goes into this list's state, so reading install flags through a different
    // list for the same device gives 0.
    if (node->needsRebootAfterChange) state->flags[device.devInst] |= di::kNeedReboot;
    return err::kSuccess;
}

WinError SimDeviceList::GetDeviceInstallFlags(Handle list, const DeviceInfo& device,
                                              std::uint32_t& flags) {
    ListState* state = nullptr;
    SimDeviceNode* node = nullptr;
    if (WinError error = Member(list, device, state, node)) return error;
    // operator[] yields 0 for a device with no flags set yet.
    flags = state->flags[device.devInst];
    return err::kSuccess;
}

std::vector<std::uint32_t> SimDeviceTree::Restarted() const {
    std::vector<std::uint32_t> restarted;
    std::map<std::uint32_t, bool> disabled;
    // Walks the changes in order, pairing each enable with an earlier disable not yet paired;
    // disable 3, enable 3, enable 3, disable 3, enable 3 gives [3, 3], as the middle enable has no
    // open disable.
    for (const SimStateChange& change : stateChanges_) {
        if (change.stateChange == dics::kDisable) disabled[change.devInst] = true;
        if (change.stateChange == dics::kEnable && disabled[change.devInst]) {
            restarted.push_back(change.devInst);
            disabled[change.devInst] = false;
        }
    }
    return restarted;
}

bool SimDeviceList::DestroyDeviceInfoList(Handle list) {
    // An unknown list returns false without touching the handle count; otherwise the list state
    // and its handle go together.
    if (!lists_.erase(list)) return false;
    return handles_.Close(list);
}

Handle SimDeviceList::RegisterInterfaceNotification(Handle window,
                                                    const DeviceInterfaceFilter& filter,
                                                    std::uint32_t flags) {
    // A zero window, a device type other than 5 or a size below 28 returns a null handle and
    // records nothing.
    if (window == 0 || filter.deviceType != 5 || filter.size < 28) return 0;
    const Handle notification = nextNotification_;
    // Notification values step by 8 from the start value, so each registration gets a distinct
    // one.
    nextNotification_ += 8;
    registrations_.push_back({notification, window, filter, flags});
    // Only registrations for every interface class hand the window to the tree's notify hook,
    // through which the virtual device then sends arrivals and removals.
    if ((flags & device_notify::kAllInterfaceClasses) != 0) tree_.NotifyWindow(window);
    return notification;
}

bool SimDeviceList::UnregisterInterfaceNotification(Handle notification) {
    // Removes the first registration with that handle; an unknown handle gives false.
    for (auto it = registrations_.begin(); it != registrations_.end(); ++it) {
        if (it->notification != notification) continue;
        registrations_.erase(it);
        return true;
    }
    return false;
}

}  // namespace platform::sim
