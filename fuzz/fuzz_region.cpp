// A skin's window outline MainForm_Frame.rgn, applied by the control panel at its start
// (RegionCut 1) and on a skin change; then points are tested against the outline.
#include "fuzz/product_machine.h"
#include "panel/shell/tray_menus.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ProductMachine m(0, 1);
    m.Put(fuzz::kRegionFile, platform::Bytes(data, data + size));
    m.PutSkinPictures();
    panel::frame::TAudioMainForm* form = m.StartPanel();
    if (form == nullptr) return 0;
    fuzz::Guarded([&] { panel::shell::SkinMenuClick(*form, form->SkinMenu->Item(0)); });
    if (const auto& region = form->Region()) {
        for (ui::Point p : {ui::Point{0, 0}, ui::Point{400, 250}, ui::Point{-1, -1},
                            ui::Point{region->bounds.right - 1, region->bounds.bottom - 1}})
            (void)region->Contains(p);
    }
    return 0;
}
