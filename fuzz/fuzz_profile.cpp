// A sound profile, loaded by the control panel with the device active (presets, effect,
// speakers, 7.1 switch and LED go to the device), then saved and loaded again.
#include "fuzz/product_machine.h"
#include "panel/sound/profiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ProductMachine m;
    m.PutSkinPictures();
    panel::frame::TAudioMainForm* form = m.StartPanel();
    if (form == nullptr) return 0;
    m.Connect();
    const std::wstring profile = fuzz::kUserFolder + L"Fuzz.ini";
    const std::wstring saved = fuzz::kUserFolder + L"Saved.ini";
    m.Put(profile, platform::Bytes(data, data + size));
    fuzz::Guarded([&] { panel::sound::ReadProfile(*form, profile); });
    fuzz::Guarded([&] { panel::sound::WriteProfile(*form, saved); });
    fuzz::Guarded([&] { panel::sound::ReadProfile(*form, saved); });
    return 0;
}
