// Any bytes as the configuration file of a device-ID group: load, validate every entry's token
// and match device IDs taken from the same input.
#include "foundation/device_id_group.h"
#include "fuzz/memory_files.h"
#include "platform/sim/sim_machine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::sim::SimMachine machine;
    static platform::Platform api = machine.platform();
    machine.files().Put(L"C:\\AudioConfig.cfg", platform::Bytes(data, data + size));
    foundation::CDeviceIdMgr manager(api);
    for (const wchar_t* section : {foundation::kUsbGroupSection, foundation::kHidGroupSection}) {
        if (manager.LoadGroup(L"C:\\AudioConfig.cfg", section) != foundation::group_load::kLoaded)
            continue;
        for (const std::wstring& entry : manager.entries())
            manager.IsSupportedId(entry);
    }
    manager.IsSupportedId(fuzz::Units(data, size));
    std::uint16_t vendor = 0, product = 0;
    foundation::ParseVidPid(fuzz::Units(data, size), vendor, product);
    if (machine.OpenHandles() != 0) __builtin_trap();  // a context or key left open
    return 0;
}
