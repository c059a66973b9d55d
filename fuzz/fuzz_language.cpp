// A language's Language.ini, read and applied by the control panel at its start and on a
// language change, with the older layout off and on; then every page.
#include "fuzz/product_machine.h"
#include "panel/shell/pages.h"
#include "panel/shell/tray_menus.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (int oldVersion : {0, 1}) {
        fuzz::ProductMachine m(oldVersion);
        m.PutSkinPictures();
        m.Put(fuzz::kLanguageFile, platform::Bytes(data, data + size));
        panel::frame::TAudioMainForm* form = m.StartPanel();
        if (form == nullptr) continue;
        fuzz::Guarded([&] { panel::shell::LanguageMenuClick(*form, form->LanguageMenu->Item(0)); });
        for (int page = 1; page <= 5; ++page)
            fuzz::Guarded([&] { panel::shell::ShowPage(*form, page); });
    }
    return 0;
}
