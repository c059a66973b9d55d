// A skin's SkinSetting.ini, read and applied by the control panel at its start and on a skin
// change, with the older layout off and on; then every page, the microphone knob and one
// step of each speaker motion.
#include "fuzz/product_machine.h"
#include "panel/shell/pages.h"
#include "panel/shell/tray_menus.h"
#include "panel/sound/effects_mic_led.h"
#include "panel/sound/speaker_stage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (int oldVersion : {0, 1}) {
        fuzz::ProductMachine m(oldVersion);
        m.Put(fuzz::kSkinFile, platform::Bytes(data, data + size));
        m.PutSkinPictures();
        panel::frame::TAudioMainForm* form = m.StartPanel();
        if (form == nullptr) continue;
        m.Connect();
        auto& s = form->State();
        fuzz::Guarded([&] { panel::shell::SkinMenuClick(*form, form->SkinMenu->Item(0)); });
        for (int page = 1; page <= 5; ++page)
            fuzz::Guarded([&] { panel::shell::ShowPage(*form, page); });
        fuzz::Guarded([&] { panel::sound::PlaceMicKnob(*form); });
        for (int* motion : {&s.RotateCW, &s.NarrowOn, &s.EnlargeOn}) {
            *motion = 1;
            fuzz::Guarded([&] { panel::sound::StepSpeakerAnimation(*form); });
            *motion = 0;
        }
        fuzz::Guarded([&] { (void)panel::sound::ResetStageLayout(*form); });
    }
    return 0;
}
