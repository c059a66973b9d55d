// Any bytes as an INI file: the store must load or refuse them without a fault.
#include "foundation/ini_store.h"
#include "fuzz/memory_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::MemoryFiles files;
    files.content.assign(data, data + size);
    foundation::CIniMgr store(files);
    if (store.LoadFile(L"C:\\fuzz.ini") != foundation::ini_load::kLoaded) return 0;
    std::vector<std::wstring> names;
    for (const auto& section : store.sections()) {
        store.HasSection(section->name);
        store.GetValueNames(section->name, names);
        for (const auto& name : names)
            store.GetValue(section->name, name);
    }
    store.GetValue(L"USB_VID_PID", L"");
    return 0;
}
