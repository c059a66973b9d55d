// Hostile and damaged files: inputs that once overflowed a reader's numbers, or made the
// uninstaller delete outside its Start-menu folder, each taken through the product's own path
// from the file to the screen and the device, on the simulated machine with the shipped data
// installed. Each gives a clear result: the number bounded to its range (window coordinates
// -32768..32767, sizes 0..32767, band codes 0..4095), or the conversion error of a bad value.
// Anything else the native build's sanitizers report fails the test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "companions/uninstall/uninstall.h"
#include "foundation/audio_config.h"
#include "foundation/system_helpers.h"
#include "panel/device/config_image.h"
#include "panel/frame/main_form.h"
#include "panel/frame/program.h"
#include "panel/shell/tray_menus.h"
#include "panel/sound/profiles.h"
#include "platform/sim/sim_machine.h"
#include "platform/sim/sim_reboot_removal.h"
#include "setup/setup_form.h"
#include "tests/support/installer_start.h"
#include "tests/support/product_data.h"
#include "ui/error.h"
#include "ui/headless/headless_backend.h"

namespace {

// Paths on the simulated machine where the shipped data is staged and the per-user copy is seeded.
const std::wstring kProgramFolder = L"C:\\Program Files\\Vyre 7.1 USB Audio\\";
const std::wstring kAppData = L"C:\\Users\\User\\AppData\\Roaming";
const std::wstring kUserFolder = kAppData + L"\\" + testsupport::kUserFolderName;
const std::wstring kConfig = kProgramFolder + L"AudioConfig.cfg";
const std::wstring kSkin = kProgramFolder + L"Skin\\Midnight\\";
const std::wstring kEnglish = kProgramFolder + L"Language\\English\\Language.ini";
// The profile file that PutProfile writes and the profile cases read.
const std::wstring kProfile = kUserFolder + L"\\Hostile.ini";

// One value written into one of the installed files before the program runs.
struct Edit {
    std::wstring file;
    std::wstring section;
    std::wstring key;
    std::wstring value;
};

// One simulated machine with the product installed, the user's data seeded and the device plugged
// in, plus the program under test once a case starts it.
class HostileFiles {
  public:
    // Members are built in declaration order, so machine exists before api and backend take its
    // ports.
    HostileFiles() : api(machine.platform()), backend(machine.files()) {
        (void)machine.environment().SetVariable(L"APPDATA", kAppData);
        testsupport::StageProductData(machine.files(), kProgramFolder);
        testsupport::SeedUserCopy(machine.files(), kUserFolder);
        machine.device().Plug();
    }
    // The panel's device handle is released while its form still exists, before the members are
    // destroyed in reverse order of declaration.
    ~HostileFiles() {
        if (panel) panel->State().Device.HidDevice.reset();
    }

    void Write(const Edit& edit) {
        // A failed write throws, so no case runs on files it did not edit.
        if (!api.profile.WriteString(edit.section, edit.key, edit.value, edit.file))
            throw std::runtime_error("cannot edit an installed file");
    }
    void Put(const std::wstring& path, const platform::Bytes& bytes) {
        machine.files().Put(path, bytes);
    }
    // A copy of the shipped default profile with `edits` applied.
    void PutProfile(const std::vector<Edit>& edits) {
        Put(kProfile, machine.files().ReadAll(kUserFolder + L"\\DefaultProfile.ini").data);
        for (const Edit& edit : edits)
            Write({kProfile, edit.section, edit.key, edit.value});
    }

    // The control panel as its entry starts it.
    panel::frame::TAudioMainForm& StartPanel() {
        // The program path is set first because the panel locates its program folder from it.
        machine.environment().SetProgram(kProgramFolder + L"AudioPanel.exe", L"");
        app = std::make_unique<ui::TApplication>(backend);
        // Each start replaces app; panel points into the form that app owns.
        panel = &app->CreateForm<panel::frame::TAudioMainForm>(api, panel::frame::PanelOptions{});
        return *panel;
    }
    // The installer as its entry starts it, on its language page.
    setup::TMainForm& StartInstaller() {
        // The program path is set first so that the installer locates its program folder from it.
        machine.environment().SetProgram(kProgramFolder + L"AudioPanelSetup.exe", L"");
        app = std::make_unique<ui::TApplication>(backend);
        return testsupport::StartInstallerWizard(*app, machine, api);
    }
    // Reads the configuration as the installer's reader does, with Uninstall.exe as the program
    // path.
    foundation::AUDIO_CONFIG_DEFINE Config() {
        foundation::AUDIO_CONFIG_DEFINE config;
        foundation::LoadAudioConfig(api, foundation::kAudioConfigFileName,
                                    kProgramFolder + L"Uninstall.exe", config,
                                    foundation::ConfigReader::Installer);
        return config;
    }
    // A Start-menu folder one level below the drive, so that "..\..\Other" from the
    // shortcut folder inside it names C:\Other.lnk.
    void UseProgramsFolderBelowTheDrive() {
        machine.environment().SetFolder(platform::csidl::kCommonPrograms, L"C:\\Programs");
        (void)api.files.CreateFolder(L"C:\\Programs");
    }
    // A file counts as present when reading it succeeds.
    bool Exists(const std::wstring& path) { return machine.files().ReadAll(path).ok(); }

    platform::sim::SimMachine machine;
    platform::Platform api;
    platform::sim::SimRebootRemoval reboot;
    ui::headless::HeadlessBackend backend;
    std::unique_ptr<ui::TApplication> app;
    panel::frame::TAudioMainForm* panel = nullptr;
};

std::wstring Number(int value) {
    return std::to_wstring(value);
}

// Gives left, top and width; height is not included.
std::wstring Place(const ui::TControl& control) {
    return L"left " + Number(control.Left()) + L", top " + Number(control.Top()) + L", width " +
           Number(control.Width());
}

template <typename Control>
Control& Named(panel::frame::TAudioMainForm& form, const wchar_t* name) {
    // A missing control throws rather than letting a case read through a null pointer.
    Control* control = panel::frame::Find<Control>(form, name);
    if (control == nullptr) throw std::runtime_error("no such control");
    return *control;
}

// The region file layout: header (32, 1, count, buffer size), bounds, rectangles.
platform::Bytes Region(std::initializer_list<std::int32_t> numbers) {
    platform::Bytes bytes;
    for (std::int32_t n : numbers)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(n) >> shift));
    return bytes;
}

// The speakers left on the window's coordinate range.
int SpeakersOnScreen(panel::frame::TAudioMainForm& form) {
    int on = 0;
    for (const wchar_t* name :
         {L"VirtualLImage", L"VirtualRImage", L"VirtualCImage", L"VirtualSUBImage",
          L"VirtualLSImage", L"VirtualRSImage", L"VirtualLBImage", L"VirtualRBImage"}) {
        const auto& image = Named<ui::TImage>(form, name);
        if (image.Left() >= -32768 && image.Left() <= 32767 && image.Top() >= -32768 &&
            image.Top() <= 32767)
            ++on;
    }
    return on;
}

// One input, the steps that take it through the program, and the text that those steps must
// return.
struct HostileCase {
    const char* name;
    std::vector<Edit> edits;  // written before the program starts
    // Runs the program's path over the edited files and tells what it showed or kept.
    std::function<std::wstring(HostileFiles&)> run;
    std::wstring expected;
};

// Marks the configuration as the older layout, which makes the panel read the skin and caption
// records the older way.
const Edit kOldLayout{kConfig, L"Version", L"OldVersion", L"1"};

// Each name becomes the suffix of its test's name.
const HostileCase kCases[] = {
    {"SkinEqTopWithTheOlderLayout",
     {kOldLayout, {kSkin + L"SkinSetting.ini", L"EQ", L"EQSlider", L"2147483600,120"}},
     [](HostileFiles& h) {
         // The EQ top of 2147483600 is bounded to 32767, while the travel of 120 is kept.
         const auto& g = h.StartPanel().State().Skin.geometry;
         return L"EQ top " + Number(g.eqTop) + L", travel " + Number(g.eqTravel);
     },
     L"EQ top 32767, travel 120"},
    {"SkinPictureRecord",
     {{kSkin + L"SkinSetting.ini", L"Main", L"LogoImage", L"a.png, 2147483000, 0, 1000, 10"}},
     [](HostileFiles& h) {
         // A copy of the logo under the record's file name lets the picture load, so only its left
         // of 2147483000 is out of range.
         h.Put(kSkin + L"a.png", h.machine.files().ReadAll(kSkin + L"logo.png").data);
         return Place(Named<ui::TImage>(h.StartPanel(), L"LogoImage"));
     },
     L"left 32767, top 0, width 1000"},
    {"SkinMicrophoneSlider",
     {{kSkin + L"SkinSetting.ini", L"Mic", L"MicSlider", L"2147483000,1000"}},
     [](HostileFiles& h) {
         auto& form = h.StartPanel();
         const auto& g = form.State().Skin.geometry;
         return L"Mic top " + Number(g.micTop) + L", travel " + Number(g.micTravel) +
                L", knob between " +
                (Named<ui::TImage>(form, L"MicSliderImage").Top() >= 32767 ? L"top" : L"?") +
                L" and the end";
     },
     L"Mic top 32767, travel 1000, knob between top and the end"},
    {"SkinStageCentreFarOff",
     {{kSkin + L"SkinSetting.ini", L"Virtual7ch1", L"VirtualCenter",
       L"2147483647, 2147483647, 90"}},
     [](HostileFiles& h) {
         auto& form = h.StartPanel();
         // A skin change places every speaker from its kept angle and distance.
         panel::shell::SkinMenuClick(form, form.SkinMenu->Item(1));
         const auto& g = form.State().Skin.geometry;
         return L"centre " + Number(g.centreX) + L"," + Number(g.centreY) + L", radius " +
                Number(g.radius) + L", speakers on screen " + Number(SpeakersOnScreen(form));
     },
     L"centre 32767,32767, radius 90, speakers on screen 8"},
    {"RegionBounds",
     {},
     [](HostileFiles& h) {
         // Header 32, 1, one rectangle, a 16-byte buffer; then the bounds and the one rectangle,
         // both with left 2147483000 and right 2147483647.
         h.Put(kSkin + L"MainForm_Frame.rgn", Region({32, 1, 1, 16, 2147483000, 0, 2147483647, 1000,
                                                      2147483000, 0, 2147483647, 1000}));
         const auto& region = h.StartPanel().Region();
         // A region the reader rejected returns text that no expectation matches.
         if (!region) return std::wstring(L"no region");
         return L"bounds " + Number(region->bounds.left) + L".." + Number(region->bounds.right) +
                L", " + Number(region->bounds.top) + L".." + Number(region->bounds.bottom);
     },
     L"bounds 32767..32767, 0..1000"},
    {"CaptionLeftWithTheOlderLayout",
     {kOldLayout, {kEnglish, L"EQ", L"LabelEQEnable", L"EQ-EN,,,,,2147483600,10"}},
     [](HostileFiles& h) {
         // The sixth field is the caption's left, 2147483600, which must come back as 32767.
         return L"left " + Number(Named<ui::TLabel>(h.StartPanel(), L"EQEQENLabel").Left());
     },
     L"left 32767"},
    {"ProfileBandCode",
     {},
     [](HostileFiles& h) {
         auto& form = h.StartPanel();
         // The profile is written after the panel starts, so only ReadProfile sees the band code
         // of -2147483648.
         h.PutProfile({{L"", L"EQ", L"S1", L"-2147483648,0x400,0x400,0x400,0x400,1"}});
         panel::sound::ReadProfile(form, kProfile);
         auto& s = form.State();
         panel::device::EqRecord preset{};
         (void)panel::device::UnpackEqRecord(s.Device.Image, panel::device::PresetSlot(1), preset);
         // Code 0 keeps the knob at the bottom of the travel.
         return L"band " + Number(preset.band[0]) + L", offset " + Number(s.SliderOffsets[0][0]) +
                L" of " + Number(s.Skin.geometry.eqTravel);
     },
     L"band 0, offset 120 of 120"},
    {"ProfileCurrentEffect",
     {},
     [](HostileFiles& h) {
         auto& form = h.StartPanel();
         // The lowest int as the current effect gives the conversion error, and the effect stays
         // at 1.
         h.PutProfile({{L"", L"Effect", L"CurrentEffect", L"-2147483648"}});
         try {
             panel::sound::ReadProfile(form, kProfile);
         } catch (const ui::Error& e) {
             return e.Message() + L", effect " + Number(form.State().CurrentEffect);
         }
         return std::wstring(L"loaded");
     },
     L"'-2147483648' is not a valid integer value, effect 1"},
    {"ProfileSpeakerPosition",
     {},
     [](HostileFiles& h) {
         auto& form = h.StartPanel();
         // A left speaker distance of the largest int gives the conversion error, and all eight
         // speakers stay in range.
         h.PutProfile({{L"", L"Virtual7ch1", L"L", L"2147483647,177"}});
         try {
             panel::sound::ReadProfile(form, kProfile);
         } catch (const ui::Error& e) {
             return e.Message() + L", speakers on screen " + Number(SpeakersOnScreen(form));
         }
         return std::wstring(L"loaded");
     },
     L"'2147483647' is not a valid integer value, speakers on screen 8"},
    {"InstallerTextRecord",
     {{kEnglish, L"Setup", L"LabelSelectLang", L"Select Language :,,,,,2147483000,0,1000"}},
     [](HostileFiles& h) { return Place(*h.StartInstaller().SelectLangLabel); },
     L"left 32767, top 0, width 1000"},
    {"UninstallerShortcutName",
     {{kConfig, L"Install", L"AppShortcutName", L"..\\..\\Other"}},
     [](HostileFiles& h) {
         // The planted file lies outside the Start-menu folder, so Uninstall must leave it in
         // place.
         h.UseProgramsFolderBelowTheDrive();
         h.Put(L"C:\\Other.lnk", {1});
         (void)companions::uninstall::Uninstall(h.api, h.reboot, h.machine.processes(), h.Config());
         return std::wstring(h.Exists(L"C:\\Other.lnk") ? L"kept" : L"deleted");
     },
     L"kept"},
    {"InstallerShortcutName",
     {{kConfig, L"Install", L"AppShortcutName", L"..\\..\\Other"}},
     [](HostileFiles& h) {
         h.UseProgramsFolderBelowTheDrive();
         const foundation::AUDIO_CONFIG_DEFINE config = h.Config();
         // The name leads out of the shortcut folder, so no shortcut may appear at C:\Other.lnk.
         foundation::CreateShortcut(h.api, config.ShortcutFolderName,
                                    config.InstallFolder + L"AudioPanel.exe",
                                    config.AppShortcutName);
         return std::wstring(h.Exists(L"C:\\Other.lnk") ? L"made" : L"refused");
     },
     L"refused"},
};

class HostileFilesTest : public ::testing::TestWithParam<HostileCase> {};

// Each case gets a fresh machine and writes its edits before its steps run.
TEST_P(HostileFilesTest, GivesABoundedValueOrTheConversionError) {
    const HostileCase& c = GetParam();
    HostileFiles machine;
    for (const Edit& edit : c.edits)
        machine.Write(edit);
    EXPECT_EQ(c.run(machine), c.expected);
}

// Test names come from the case names, e.g.
// Inputs/HostileFilesTest.GivesABoundedValueOrTheConversionError/RegionBounds.
INSTANTIATE_TEST_SUITE_P(Inputs, HostileFilesTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
