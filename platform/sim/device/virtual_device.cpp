/*
 * Builds the virtual device from its config and moves all its parts between present and absent
 * together. Plug and Unplug flip each chip's HID interface, the extension driver's attachments and
 * the capture's plugged flag. They then rebuild the nodes in an attached device tree and send
 * WM_DEVICECHANGE to each registered window. The records those messages point to are kept in
 * broadcasts_, and chipInterfaces_ maps each chip to its slot in the HID list.
 */
#include "platform/sim/device/virtual_device.h"

#include "platform/text.h"

namespace platform::sim {

namespace {

constexpr const wchar_t* kHidClass = L"{4d1e55b2-f16f-11cf-88cb-001111000030}";

// WM_DEVICECHANGE and its events, and the device-interface record type.
constexpr std::uint32_t kWmDeviceChange = 0x0219;
constexpr std::uintptr_t kDeviceArrival = 0x8000;
constexpr std::uintptr_t kDeviceRemoveComplete = 0x8004;
constexpr std::uint32_t kDevTypeDeviceInterface = 5;

// Appends the low `size` bytes, least significant first: 0x0219 with size 2 gives 19 02.
void PutLe(Bytes& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// DEV_BROADCAST_DEVICEINTERFACE_W: size, device type, reserved, class GUID, path with its
// terminating zero.
Bytes DeviceInterfaceRecord(const Guid& interfaceClass, const std::wstring& path) {
    Bytes record;
    // Twelve header bytes, sixteen GUID bytes, and two bytes per path character plus the
    // terminator: a 10-character path gives 12 + 16 + 22 = 50.
    const auto size = static_cast<std::uint32_t>(12 + 16 + 2 * (path.size() + 1));
    PutLe(record, size, 4);
    PutLe(record, kDevTypeDeviceInterface, 4);
    PutLe(record, 0, 4);
    PutLe(record, interfaceClass.data1, 4);
    PutLe(record, interfaceClass.data2, 2);
    PutLe(record, interfaceClass.data3, 2);
    record.insert(record.end(), interfaceClass.data4.begin(), interfaceClass.data4.end());
    for (wchar_t c : path)
        PutLe(record, static_cast<std::uint32_t>(c), 2);
    PutLe(record, 0, 2);
    return record;
}

// The serial is the chip's index in four hex digits, so the second chip ends in 0001 and each chip
// gets its own path.
std::wstring ChipPath(const VirtualChipConfig& chip, unsigned serial) {
    return L"\\\\?\\hid#vid_" + text::Hex(chip.vendorId, 4, false) + L"&pid_" +
           text::Hex(chip.productId, 4, false) + L"&mi_03#8&1f2e3d4c&0&" +
           text::Hex(serial, 4, false) + L"#" + kHidClass;
}

// The interface path as the system names it in a device-change record: the device part in
// upper case ("\\?\HID#VID_D47A&PID_7A01&MI_03#..."), the class GUID as enumerated.
std::wstring BroadcastPath(const std::wstring& path) {
    std::wstring out = path;
    // If "#{" is absent, end is npos and the whole path is upper-cased.
    const std::size_t end = out.rfind(L"#{");
    for (std::size_t i = 0; i < out.size() && i < end; ++i)
        out[i] = text::UpperChar(out[i]);
    return out;
}

}  // namespace

VirtualDevice::VirtualDevice(VirtualDeviceConfig config) : config_(config) {
    // These two entries are added first, so the first chip's interface is not at index 0 of the
    // HID list.
    if (config.systemHid) {
        hid_.Add({L"\\\\?\\hid#vid_045e&pid_0040#6&2b1a7c3d&0&0000#" + std::wstring(kHidClass),
                  {0x045E, 0x0040, 0x0300},
                  nullptr,
                  false,
                  true});
        hid_.Add(
            {L"\\\\?\\hid#vid_046d&pid_c31c&mi_00#7&3a2f19e0&0&0000#" + std::wstring(kHidClass),
             {0x046D, 0xC31C, 0x6400},
             nullptr,
             false,
             true});
    }
    driver_.SetInstalled(config.driverInstalled);
    if (config.microphone)
        capture_.Add(VirtualCapture::DeviceMicrophone(config.chip.vendorId, config.chip.productId));
    // AddChip runs while plugged_ is still false, so the chip starts absent and Plug below
    // attaches it.
    AddChip(config.chip);
    if (config.plugged) Plug();
}

VirtualChip& VirtualDevice::AddChip(VirtualChipConfig config) {
    // chips_ is a deque, so the pointer stored in item.chip and references to earlier chips
    // survive later additions.
    chips_.emplace_back(config);
    VirtualChip& chip = chips_.back();
    SimHidInterface item;
    item.path = ChipPath(config, static_cast<unsigned>(chips_.size() - 1));
    item.attributes = {config.vendorId, config.productId, config.version};
    item.chip = &chip;
    item.present = plugged_;
    hid_.Add(item);
    chipInterfaces_.push_back(hid_.interfaces().size() - 1);
    if (plugged_) driver_.Attach(config.vendorId, config.productId);
    return chip;
}

void VirtualDevice::SetPresent(bool present) {
    for (std::size_t i = 0; i < chips_.size(); ++i) {
        hid_.interfaces()[chipInterfaces_[i]].present = present;
        const VirtualChipConfig& chip = chips_[i].config();
        if (present)
            driver_.Attach(chip.vendorId, chip.productId);
        else
            driver_.Detach(chip.vendorId, chip.productId);
    }
    capture_.SetDevicePlugged(present);
}

void VirtualDevice::AttachTo(SimDeviceTree& tree) {
    tree_ = &tree;
    // The tree forwards windows registered with it to NotifyWindow. SyncTree runs at once so that
    // an already plugged device shows up.
    tree.ConnectNotifications([this](Handle window) { NotifyWindow(window); });
    SyncTree();
}

void VirtualDevice::SyncTree() {
    if (!tree_) return;
    // Earlier nodes are removed first, so repeated calls do not add the nodes twice.
    for (std::uint32_t devInst : treeNodes_)
        tree_->Remove(devInst);
    treeNodes_.clear();
    if (!plugged_) return;
    for (SimDeviceNode& node : Nodes())
        treeNodes_.push_back(tree_->Add(std::move(node)));
}

void VirtualDevice::Plug() {
    // Presence and the tree are updated before Announce, so the state matches the arrival the
    // windows are told of.
    plugged_ = true;
    SetPresent(true);
    SyncTree();
    Announce(true);
}

void VirtualDevice::Unplug() {
    plugged_ = false;
    SetPresent(false);
    SyncTree();
    Announce(false);
}

void VirtualDevice::NotifyWindow(Handle window) {
    // Windows are not de-duplicated: a window registered twice gets every message twice.
    notified_.push_back(window);
}

void VirtualDevice::ConnectMessages(const PostMessageFn& post) {
    outbox_.Connect(post);
    waveIn_.Connect(post);
}

void VirtualDevice::Announce(bool arrival) {
    if (notified_.empty()) return;
    const Guid hidInterface = *Guid::Parse(L"{4D1E55B2-F16F-11CF-88CB-001111000030}");
    const Guid audioInterface = *Guid::Parse(L"{6994AD04-93EF-11D0-A3CC-00A0C9223196}");
    std::vector<Bytes> records;
    // One record for each device microphone (onDevice), then one for each chip, each with its path
    // in the broadcast spelling.
    for (const VirtualMicrophone& mic : capture_.microphones())
        if (mic.onDevice)
            records.push_back(
                DeviceInterfaceRecord(audioInterface, BroadcastPath(mic.interfacePath)));
    for (std::size_t i = 0; i < chips_.size(); ++i)
        records.push_back(DeviceInterfaceRecord(
            hidInterface, BroadcastPath(ChipPath(chips_[i].config(), static_cast<unsigned>(i)))));
    for (Bytes& record : records) {
        broadcasts_.push_back(std::move(record));
        // broadcasts_ is a deque and a record is not changed after this point, so this pointer
        // stays valid; every window gets the same record.
        const auto lParam = reinterpret_cast<std::intptr_t>(broadcasts_.back().data());
        for (Handle window : notified_)
            outbox_.Send({window, kWmDeviceChange, arrival ? kDeviceArrival : kDeviceRemoveComplete,
                          lParam});
    }
}

std::wstring VirtualDevice::HidPath() const {
    return ChipPath(chips_.front().config(), 0);
}

std::vector<SimDeviceNode> VirtualDevice::Nodes() const {
    const Guid usbClass = *Guid::Parse(L"{36FC9E60-C465-11CF-8056-444553540000}");
    const Guid mediaClass = *Guid::Parse(L"{4D36E96C-E325-11CE-BFC1-08002BE10318}");
    const Guid hidClass = *Guid::Parse(L"{745A17A0-74D3-11D0-B6FE-00A0C90F57DA}");
    const Guid hidInterface = *Guid::Parse(L"{4D1E55B2-F16F-11CF-88CB-001111000030}");
    const Guid audioInterface = *Guid::Parse(L"{6994AD04-93EF-11D0-A3CC-00A0C9223196}");
    // Only the first chip's IDs shape the nodes; chips added later get no nodes.
    const VirtualChipConfig& chip = chips_.front().config();
    std::wstring ids =
        L"VID_" + text::Hex(chip.vendorId, 4, true) + L"&PID_" + text::Hex(chip.productId, 4, true);
    std::wstring rev = L"&REV_" + text::Hex(chip.version, 4, true);
    // Four nodes: the USB device, the MI_00 node listing the audio interface GUID, the MI_03 node,
    // and the HID child listing the HID interface GUID. Each lists its ID with the revision before
    // the ID without it.
    return {
        {L"USB\\" + ids + L"\\5&1A2B3C4D&0&2",
         usbClass,
         {L"USB\\" + ids + rev, L"USB\\" + ids},
         {}},
        {L"USB\\" + ids + L"&MI_00\\6&2C4F1A0E&0&0000",
         mediaClass,
         {L"USB\\" + ids + rev + L"&MI_00", L"USB\\" + ids + L"&MI_00"},
         {audioInterface}},
        {L"USB\\" + ids + L"&MI_03\\6&2C4F1A0E&0&0003",
         hidClass,
         {L"USB\\" + ids + rev + L"&MI_03", L"USB\\" + ids + L"&MI_03"},
         {}},
        {L"HID\\" + ids + L"&MI_03\\7&1F2E3D4C&0&0000",
         hidClass,
         {L"HID\\" + ids + rev + L"&MI_03", L"HID\\" + ids + L"&MI_03"},
         {hidInterface}},
    };
}

}  // namespace platform::sim
