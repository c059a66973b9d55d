// A WM_DEVICECHANGE record delivered to the control panel. The first byte chooses arrival
// or removal and whether the device is plugged in; the rest is the record, as long as its
// size field says (a size beyond the input is cut to the input: the system's record is
// always as long as it says).
#include <cstring>
#include <vector>

#include "fuzz/product_machine.h"
#include "panel/device/device_change.h"
#include "ui/message.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t choice = data[0];
    std::vector<std::uint8_t> record(data + 1, data + size);
    if (record.size() >= 4) {
        std::uint32_t declared = 0;
        std::memcpy(&declared, record.data(), 4);
        if (declared > record.size()) declared = static_cast<std::uint32_t>(record.size());
        std::memcpy(record.data(), &declared, 4);
    }
    fuzz::ProductMachine m;
    m.PutSkinPictures();
    if (choice & 2) m.machine.device().Unplug();
    panel::frame::TAudioMainForm* form = m.StartPanel();
    if (form == nullptr) return 0;
    if (choice & 4) m.Connect();
    const std::uintptr_t event = (choice & 1) ? panel::device::dbt::kDeviceRemoveComplete
                                              : panel::device::dbt::kDeviceArrival;
    const auto address =
        record.size() >= 4 ? reinterpret_cast<std::intptr_t>(record.data()) : std::intptr_t{0};
    fuzz::Guarded([&] { (void)form->Perform(ui::msg::kDeviceChange, event, address); });
    return 0;
}
