// The program copy of AudioConfig.cfg, read by the control panel at its start, by the
// installer's wizard and by a silent run of the uninstaller. Whatever it names, the files
// outside the installation ("Other.lnk" beside and above the Start-menu folder, in the
// drive's root and the user's folder) stay.
#include <vector>

#include "fuzz/product_machine.h"

namespace {

class SilentPrompts final : public companions::uninstall::Prompts {
  public:
    bool Confirm(const std::wstring&, const std::wstring&) override { return true; }
    void Inform(const std::wstring&, const std::wstring&, bool) override {}
};

const std::vector<std::wstring> kOutsiders = {
    L"C:\\Other.lnk",
    L"C:\\ProgramData\\Other.lnk",
    L"C:\\ProgramData\\Microsoft\\Other.lnk",
    L"C:\\ProgramData\\Microsoft\\Windows\\Other.lnk",
    L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Other.lnk",
    L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Other.lnk",
    L"C:\\Windows\\Other.lnk",
    L"C:\\Users\\User\\Other.lnk",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ProductMachine m;
    m.PutSkinPictures();
    m.Put(fuzz::kConfigFile, platform::Bytes(data, data + size));
    for (const std::wstring& path : kOutsiders)
        m.Put(path, {1});
    (void)m.StartPanel();
    (void)m.StartInstaller();
    m.machine.environment().SetProgram(fuzz::kProgramFolder + L"Uninstall.exe", L"/S");
    platform::sim::SimRebootRemoval reboot;
    SilentPrompts prompts;
    (void)companions::uninstall::RunUninstaller(m.api, reboot, m.machine.processes(), prompts);
    for (const std::wstring& path : kOutsiders)
        if (!m.machine.files().ReadAll(path).ok()) __builtin_trap();
    return 0;
}
