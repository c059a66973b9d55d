// The main window on a simulated machine with the product installed (its data in the program
// folder, the per-user copy seeded), the virtual device plugged in and active, a skin geometry
// set, and an appearance that records what the sound controls showed.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "panel/device/config_image.h"
#include "panel/device/ext_channel.h"
#include "panel/device/hid_channel.h"
#include "panel/frame/main_form.h"
#include "panel/geometry/skin_records.h"
#include "panel/model/appearance.h"
#include "platform/sim/sim_machine.h"
#include "tests/support/product_data.h"
#include "ui/headless/headless_backend.h"

namespace panel::sound::testing {

// Records every picture and colour shown; every picture record names a file unless its key
// is listed in `missing`.
class RecordingAppearance : public model::Appearance {
  public:
    // Each shown picture is logged as image name, "=", key.
    void ShowSkinPicture(model::PanelContext&, ui::TImage& image,
                         const std::wstring& key) override {
        shown.push_back(image.Name() + L"=" + key);
    }
    // A key counts as given unless it appears in missing.
    bool SkinPictureGiven(const model::PanelContext&, const std::wstring& key) override {
        for (const auto& m : missing)
            if (m == key) return false;
        return true;
    }
    void ShowCaptionColour(model::PanelContext&, ui::TLabel& label, bool selected) override {
        colours.push_back(label.Name() + (selected ? L"=selected" : L"=normal"));
    }
    // The unselected colour names the row caption it copies.
    void ShowRowCaptionColour(model::PanelContext&, ui::TLabel& label, const std::wstring& rowLabel,
                              bool selected) override {
        colours.push_back(label.Name() + (selected ? L"=selected" : L"=normal of " + rowLabel));
    }
    // Link-mode pictures are logged with the 3D folder prefix, matching the link-mode
    // expectations.
    void LoadLinkModePicture(model::PanelContext&, ui::TImage& image,
                             const std::wstring& key) override {
        shown.push_back(image.Name() + L"=3D\\" + key);
    }
    std::vector<std::wstring> shown;
    std::vector<std::wstring> colours;
    std::vector<std::wstring> missing;
};

// Builds the form over a simulated machine with product data staged and the user copy seeded, sets
// a fixed skin geometry, and leaves the device unplugged until Connect.
class SoundTest : public ::testing::Test {
  protected:
    // The same vendor and product pair both opens the HID device and probes the extension.
    static constexpr std::uint16_t kVendor = 0xD47A;
    static constexpr std::uint16_t kProduct = 0x7A01;

    // api and backend are built from machine, which works because machine is declared before them
    // and members initialise in declaration order.
    SoundTest() : api(machine.platform()), backend(machine.files()) {
        machine.environment().SetProgram(L"C:\\Program Files\\Vyre\\AudioPanel.exe", L"");
        testsupport::StageProductData(machine.files(), L"C:\\Program Files\\Vyre\\");
        testsupport::SeedUserCopy(
            machine.files(),
            L"C:\\Users\\user\\AppData\\Roaming\\" + std::wstring(testsupport::kUserFolderName),
            false);
        app = std::make_unique<ui::TApplication>(backend);
        form = &app->CreateForm<frame::TAudioMainForm>(api, frame::PanelOptions{});
        form->UseAppearance(&look);
        auto& s = form->State();
        // With eqTop 100 and eqTravel 128, a band's middle offset 64 sits at top 164. The stage
        // centre is (200, 200) with radius 100.
        s.Skin.geometry.eqTop = 100;
        s.Skin.geometry.eqTravel = 128;
        s.Skin.geometry.micTop = 50;
        s.Skin.geometry.micTravel = 200;
        s.Skin.geometry.centreX = 200;
        s.Skin.geometry.centreY = 200;
        s.Skin.geometry.radius = 100;
        // The image and current EQ are reset first, and the 3D record is unpacked from that reset
        // image.
        device::ResetConfigImage(s.Device.Image, s.Device.CurrentEq);
        (void)device::Unpack3DRecord(s.Device.Image, s.Device.CurrentThreeD);
        s.DefaultIni = 0;    // no default profile in use
        // Clearing the log drops what start-up showed, so cases see only their own pictures and
        // colours.
        look.shown.clear();  // what the start-up showed
        look.colours.clear();
        // Baseline for the handle-leak checks.
        handlesAtStart = machine.OpenHandles();
    }
    // The HID handle is released and the appearance detached here, because look is destroyed
    // before app. Otherwise the form would hold a pointer to a destroyed appearance while app
    // tears it down.
    ~SoundTest() override {
        form->State().Device.HidDevice.reset();
        form->UseAppearance(nullptr);
    }

    // The device found and active, as device presence leaves it.
    void Connect() {
        // Plugs the device, opens it by vendor and product, probes the extension, and sets SyncOn
        // and DeviceActive. The ASSERTs end only Connect, not the calling case.
        machine.device().Plug();
        auto& s = form->State();
        s.Device.VendorId = kVendor;
        s.Device.ProductId = kProduct;
        s.Device.HidDevice = device::HidOpen(api.hid, kVendor, kProduct);
        ASSERT_TRUE(s.Device.HidDevice);
        ASSERT_EQ(device::ProbeExtension(api, s.Device, kVendor, kProduct), 0);
        s.Device.SyncOn = 1;
        s.DeviceActive = 1;
        // Connect's own traffic is dropped from the chip log.
        chip().ClearLog();
    }

    platform::sim::VirtualChip& chip() { return machine.device().chip(); }
    platform::sim::VirtualExtDriver& driver() { return machine.device().driver(); }
    frame::MainFormState& state() { return form->State(); }
    // Looks up a control by name and returns a reference to it.
    ui::TImage& Image(const std::wstring& name) { return *frame::Find<ui::TImage>(*form, name); }
    ui::TLabel& Label(const std::wstring& name) { return *frame::Find<ui::TLabel>(*form, name); }
    using Writes = std::vector<platform::sim::RegisterWrite>;

    platform::sim::SimMachine machine;
    platform::Platform api;
    ui::headless::HeadlessBackend backend;
    std::unique_ptr<ui::TApplication> app;
    frame::TAudioMainForm* form = nullptr;
    // Every picture and colour the sound controls showed, in order.
    RecordingAppearance look;
    std::size_t handlesAtStart = 0;
};

}  // namespace panel::sound::testing
