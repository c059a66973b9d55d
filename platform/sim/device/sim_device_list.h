// Simulated SetupAPI device lists over a device tree: device nodes with their setup class,
// hardware-ID list, lower filters, the interface classes they expose and whether they are
// present. Tests (and the virtual chip) populate the tree; a list is a snapshot taken when it
// is created. Property changes through the class installer (disable, enable) are recorded;
// a 32-bit process on 64-bit Windows is refused them, as Windows refuses it.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/device_list.h"
#include "platform/registry.h"
#include "platform/sim/sim_handles.h"

namespace platform::sim {

struct SimDeviceNode {
    std::wstring instanceId;  // "USB\VID_D47A&PID_7A01&MI_00\6&1234&0&0000"
    Guid setupClass;
    std::vector<std::wstring> hardwareIds;  // empty: the device has no hardware-ID property
    std::vector<Guid> interfaceClasses;
    bool present = true;
    // Error for every read of the hardware-ID property (0: none), to test failing reads.
    WinError hardwareIdError = err::kSuccess;
    // SPDRP_LOWERFILTERS (normally REG_MULTI_SZ); none: the device has no such property.
    std::optional<RegValue> lowerFilters{};
    // Class installer: the error of every DIF_PROPERTYCHANGE call (0: accepted), and whether a
    // state change leaves DI_NEEDREBOOT in the device's install parameters.
    WinError propertyChangeError = err::kSuccess;
    bool needsRebootAfterChange = false;
    bool enabled = true;
};

// A DIF_PROPERTYCHANGE the class installer carried out.
struct SimStateChange {
    std::uint32_t devInst;
    std::uint32_t stateChange;  // dics::kDisable, kEnable, kPropChange
    std::uint32_t scope;
    std::uint32_t hwProfile;
    bool operator==(const SimStateChange&) const = default;
};

class SimDeviceTree {
  public:
    // Adds a node and returns its device instance number (DevInst).
    std::uint32_t Add(SimDeviceNode node);
    void SetPresent(std::uint32_t devInst, bool present);
    void Remove(std::uint32_t devInst);
    SimDeviceNode* Find(std::uint32_t devInst);
    const std::map<std::uint32_t, SimDeviceNode>& nodes() const { return nodes_; }

    // Windows registered (through a device list of this tree) for the interfaces of every
    // class are handed to `notify`: the virtual device attached to the tree, which then sends
    // them its arrivals and removals.
    void ConnectNotifications(std::function<void(Handle window)> notify) {
        notify_ = std::move(notify);
    }
    void NotifyWindow(Handle window) {
        if (notify_) notify_(window);
    }

    // Property changes carried out, in order.
    const std::vector<SimStateChange>& stateChanges() const { return stateChanges_; }
    void RecordStateChange(const SimStateChange& change) { stateChanges_.push_back(change); }
    // Devices disabled and enabled again, in order of their enable.
    std::vector<std::uint32_t> Restarted() const;

  private:
    std::vector<SimStateChange> stateChanges_;
    std::uint32_t next_ = 1;
    std::map<std::uint32_t, SimDeviceNode> nodes_;
    std::function<void(Handle)> notify_;
};

class SimDeviceList final : public DeviceList {
  public:
    SimDeviceList(SimDeviceTree& tree, SimHandles& handles) : tree_(tree), handles_(handles) {}

    WinError GetClassDevs(const Guid* classGuid, std::uint32_t flags, Handle& list) override;
    WinError EnumDeviceInfo(Handle list, std::uint32_t index, DeviceInfo& device) override;
    WinError GetDeviceRegistryProperty(Handle list, const DeviceInfo& device,
                                       std::uint32_t property, std::uint32_t& type,
                                       std::uint8_t* buffer, std::uint32_t size,
                                       std::uint32_t& required) override;
    // Only the filter lists can be written here (ERROR_INVALID_REG_PROPERTY for the others);
    // a null buffer deletes.
    WinError SetDeviceRegistryProperty(Handle list, const DeviceInfo& device,
                                       std::uint32_t property, const std::uint8_t* buffer,
                                       std::uint32_t size) override;
    WinError SetPropertyChangeParams(Handle list, const DeviceInfo& device,
                                     const PropertyChangeParams& params) override;
    WinError CallClassInstaller(std::uint32_t installFunction, Handle list,
                                const DeviceInfo& device) override;
    WinError GetDeviceInstallFlags(Handle list, const DeviceInfo& device,
                                   std::uint32_t& flags) override;
    bool DestroyDeviceInfoList(Handle list) override;
    // Windows refuses a filter of another device type or shorter than the record's fixed part
    // (ERROR_INVALID_DATA).
    Handle RegisterInterfaceNotification(Handle window, const DeviceInterfaceFilter& filter,
                                         std::uint32_t flags) override;
    bool UnregisterInterfaceNotification(Handle notification) override;

    // A registration as the program made it.
    struct Registration {
        Handle notification;
        Handle window;
        DeviceInterfaceFilter filter;
        std::uint32_t flags;
    };
    const std::vector<Registration>& Registrations() const { return registrations_; }

    // Makes the next GetClassDevs fail with this error.
    void FailNextGetClassDevs(WinError error) { failNext_ = error; }
    // Whether the calling process is a 32-bit one on 64-bit Windows (asked at every class-
    // installer call; without it the process is taken as native).
    void SetProcessIsWow64(std::function<bool()> isWow64) { isWow64_ = std::move(isWow64); }
    std::size_t OpenLists() const { return lists_.size(); }

  private:
    struct ListState {
        std::vector<std::uint32_t> members;
        std::map<std::uint32_t, PropertyChangeParams> params;  // class-install parameters set
        std::map<std::uint32_t, std::uint32_t> flags;          // install-parameter flags
    };
    // An open list and the node of one of its devices; the error when the list or device is
    // not one.
    WinError Member(Handle list, const DeviceInfo& device, ListState*& state, SimDeviceNode*& node);

    SimDeviceTree& tree_;
    SimHandles& handles_;
    std::map<Handle, ListState> lists_;
    WinError failNext_ = err::kSuccess;
    std::function<bool()> isWow64_;
    std::vector<Registration> registrations_;
    Handle nextNotification_ = 0x7D000;
};

}  // namespace platform::sim
