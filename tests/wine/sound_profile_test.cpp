// A sound profile written and read through the real private-profile functions: every value
// the panel writes reads back as written, and loading it restores the settings. The device
// is demo mode's virtual one, so nothing reaches real audio hardware.
#include <gtest/gtest.h>

#include <string>

#include "foundation/profile_values.h"
#include "panel/device/config_image.h"
#include "panel/device/ext_channel.h"
#include "panel/device/hid_channel.h"
#include "panel/frame/demo_device.h"
#include "panel/frame/main_form.h"
#include "panel/geometry/speaker_math.h"
#include "panel/sound/profiles.h"
#include "panel/sound/speaker_stage.h"
#include "platform/win32/win32_platform.h"
#include "tests/support/product_data.h"
#include "ui/headless/headless_backend.h"

namespace {

using panel::frame::TAudioMainForm;

// Fixture: a headless main form over the real Win32 platform with demo-mode device ports, its skin
// geometry fixed to known numbers and the demo chip's HID and extension opened, plus a profile
// path under TEMP that is deleted before and after each test.
class SoundProfileUnderWindows : public ::testing::Test {
  protected:
    SoundProfileUnderWindows()
        : api(demo.Ports(system.platform())), backend(api.files), app(backend) {
        // The product installed beside this program, as the panel's start-up reads it.
        const std::wstring module = api.environment.ModulePath();
        // Passes the module's folder with its trailing backslash; with no backslash, rfind gives
        // npos, npos + 1 wraps to 0 and the folder is empty.
        testsupport::StageProductData(api.files, module.substr(0, module.rfind(L'\\') + 1));
        testsupport::SeedUserCopy(
            api.files, api.environment.GetVariable(L"APPDATA").value_or(L"C:\\users\\Public") +
                           L"\\" + testsupport::kUserFolderName);
        form = &app.CreateForm<TAudioMainForm>(api, panel::frame::PanelOptions{true});
        auto& s = form->State();
        // Fixed stage and EQ geometry, so the positions a profile stores do not depend on any
        // staged skin.
        s.Skin.geometry.eqTop = 100;
        s.Skin.geometry.eqTravel = 128;
        s.Skin.geometry.centreX = 200;
        s.Skin.geometry.centreY = 200;
        s.Skin.geometry.radius = 100;
        // The default config image is what makes the untouched presets S1 and S4 read back as five
        // 0x400 bands.
        panel::device::ResetConfigImage(s.Device.Image, s.Device.CurrentEq);
        (void)panel::device::Unpack3DRecord(s.Device.Image, s.Device.CurrentThreeD);
        const auto& chip = demo.Device().chip().config();
        s.Device.VendorId = chip.vendorId;
        s.Device.ProductId = chip.productId;
        s.Device.HidDevice = panel::device::HidOpen(api.hid, chip.vendorId, chip.productId);
        (void)panel::device::ProbeExtension(api, s.Device, chip.vendorId, chip.productId);
        s.Device.SyncOn = 1;
        s.DeviceActive = 1;
        // Every speaker image gets a known 16 x 16 size before the stage layout places it.
        for (const wchar_t* name : panel::geometry::kSpeakerImages)
            panel::frame::Find<ui::TImage>(*form, name)->SetBounds(0, 0, 16, 16);
        panel::sound::ResetStageLayout(*form);
        folder = api.environment.GetVariable(L"TEMP").value_or(L"C:\\windows\\temp") +
                 L"\\sound_profile_test";
        (void)api.files.CreateFolder(folder);
        path = folder + L"\\Profile.ini";
        (void)api.files.Delete(path);
    }
    ~SoundProfileUnderWindows() override {
        // Runs before any member is destroyed, so the HID handle is released while the form and
        // the demo device it was opened on still exist.
        form->State().Device.HidDevice.reset();
        (void)api.files.Delete(path);
        (void)api.files.RemoveFolder(folder);
    }
    std::wstring Read(const wchar_t* section, const wchar_t* key) {
        std::wstring value;
        foundation::ReadIniString(api.profile, path, section, key, value);
        return value;
    }

    // Construction follows this declaration order, which the initialiser list needs: api is made
    // from demo's ports over system's platform, backend from api.files, and app from backend.
    platform::win32::Win32Platform system;
    panel::frame::DemoDevice demo;
    platform::Platform api;
    ui::headless::HeadlessBackend backend;
    ui::TApplication app;
    TAudioMainForm* form = nullptr;
    std::wstring folder;
    std::wstring path;
};

TEST_F(SoundProfileUnderWindows, EveryWrittenValueReadsBackAsWritten) {
    auto& s = form->State();
    s.EqEnable = 1;
    panel::device::EqRecord r = panel::device::DefaultEqRecord();
    // Band values include 0x0 and 0xFFF, and the expected text shows each one written back in the
    // same hex form.
    r.band = {0xABC, 0x400, 0x0, 0xFFF, 0x12};
    // A non-zero result ends the test here, since the S2 check below would then test nothing.
    ASSERT_EQ(panel::device::PackEqRecord(s.Device.Image, panel::device::PresetSlot(2), r), 0);
    s.CurrentEffect = 4;
    s.Virtual7ch1Enable = 1;
    s.LedOn = 0;
    panel::sound::WriteProfile(*form, path);

    struct Key {
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* value;
    };
    for (const Key& k :
         {Key{L"EQ", L"S1", L"0x400,0x400,0x400,0x400,0x400,1"},
          Key{L"EQ", L"S2", L"0xABC,0x400,0x0,0xFFF,0x12,1"},
          Key{L"EQ", L"S4", L"0x400,0x400,0x400,0x400,0x400,1"}, Key{L"3D", L"LeftAlpha", L"10"},
          Key{L"3D", L"RightBeta", L"3"}, Key{L"3D", L"FBM", L"1"}, Key{L"3D", L"3DEN", L"0"},
          Key{L"Effect", L"CurrentEffect", L"4"}, Key{L"Virtual7ch1", L"C", L"200,120"},
          Key{L"Virtual7ch1", L"RB", L"256,256"}, Key{L"Virtual7ch1", L"7ch1EN", L"1"},
          Key{L"LED", L"LEDON", L"0"}})
        EXPECT_EQ(Read(k.section, k.key), k.value) << k.key;
}

// Writes one set of values, changes every one of them and resets the stage, so each check below
// can only pass if the load restored it.
TEST_F(SoundProfileUnderWindows, ALoadThroughTheRealFunctionsRestoresTheSettings) {
    auto& s = form->State();
    s.EqEnable = 1;
    s.CurrentEffect = 3;
    s.Virtual7ch1Enable = 1;
    s.LedOn = 0;
    // 210 differs from where ResetStageLayout puts the image, so Left() == 210 shows the position
    // came from the file.
    panel::frame::Find<ui::TImage>(*form, L"VirtualCImage")->SetBounds(210, 130, 16, 16);
    panel::sound::WriteProfile(*form, path);
    s.EqEnable = 0;
    s.CurrentEffect = 1;
    s.Virtual7ch1Enable = 0;
    s.LedOn = 1;
    panel::sound::ResetStageLayout(*form);
    panel::sound::ReadProfile(*form, path);
    EXPECT_EQ(s.EqEnable, 1);
    EXPECT_EQ(s.CurrentEffect, 3);
    // The load also reaches the demo device: its driver reports effect 2 for CurrentEffect 3.
    EXPECT_EQ(demo.Device().driver().effect(), 2u);
    EXPECT_EQ(s.Virtual7ch1Enable, 1);
    EXPECT_EQ(panel::frame::Find<ui::TImage>(*form, L"VirtualCImage")->Left(), 210);
    EXPECT_EQ(s.LedOn, 0);
}

}  // namespace
