// A simulated machine with the product installed as its programs find it: the program folder
// with AudioConfig.cfg, one skin "Fuzz", one language "English", the per-user copy choosing
// them, and the virtual device plugged in. A fuzz target replaces one of the files by its
// input and runs the product's own path from that file to the screen and the device.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "companions/uninstall/uninstall.h"
#include "foundation/plain_file_name.h"
#include "fuzz/memory_files.h"
#include "panel/device/ext_channel.h"
#include "panel/device/hid_channel.h"
#include "panel/frame/main_form.h"
#include "panel/frame/program.h"
#include "panel/shell/skin_reader.h"
#include "platform/sim/sim_machine.h"
#include "platform/sim/sim_reboot_removal.h"
#include "setup/setup_form.h"
#include "tests/support/installer_start.h"
#include "ui/error.h"
#include "ui/headless/headless_backend.h"
#include "ui/tests/picture_bytes.h"

namespace fuzz {

inline const std::wstring kProgramFolder = L"C:\\Program Files\\Vyre\\";
inline const std::wstring kAppData = L"C:\\Users\\User\\AppData\\Roaming";
inline const std::wstring kUserFolder = kAppData + L"\\Vyre\\";
inline const std::wstring kConfigFile = kProgramFolder + L"AudioConfig.cfg";
inline const std::wstring kSkinFolder = kProgramFolder + L"Skin\\Fuzz\\";
inline const std::wstring kSkinFile = kSkinFolder + L"SkinSetting.ini";
inline const std::wstring kRegionFile = kSkinFolder + L"MainForm_Frame.rgn";
inline const std::wstring kLanguageFile = kProgramFolder + L"Language\\English\\Language.ini";

// The configuration as shipped, with the folders of this machine; `oldVersion` and
// `regionCut` as the target chooses.
inline std::wstring ConfigText(int oldVersion, int regionCut) {
    return L"[Language]\r\nLanguageFolderName=Language\r\nDefaultLanguage=English\r\n"
           L"[Skin]\r\nSkinFolderName=Skin\r\nDefaultSkin=Fuzz\r\nRegionCut=" +
           std::to_wstring(regionCut) + L"\r\n[Version]\r\nOldVersion=" +
           std::to_wstring(oldVersion) +
           L"\r\nDefaultIni=0\r\nBee=1\r\n[MultiLanguageFolderMap]\r\nEnglish=English\r\n"
           L"[Install]\r\nInstallAppTitle=Vyre\r\nInstallIconFileName=AudioPanel.ico\r\n"
           L"InstallFolderName=Vyre\r\nShortcutFolderName=Vyre\r\nAppShortcutName=Vyre\r\n"
           L"APPFileName=AudioPanel\r\nUserManualShortcutName=Vyre Manual\r\n"
           L"InstallBackgroundFileName=InstallBackground.png\r\n[Uninstall]\r\n"
           L"UninstallShortcutName=Uninstall Vyre\r\nUninstallFileName=Uninstall\r\n";
}

// A skin with the shipped skins' geometry and a picture for the window and each speaker.
inline const std::wstring kSkinText =
    L"[Main]\r\nMainFormImage=back.png,0,0,800,500\r\nBevelLine=1\r\n"
    L"[EQ]\r\nEQSlider=112,120\r\nEQ60HzSliderImage=knob.png,240,172,40,20\r\n"
    L"[Mic]\r\nMicSlider=112,200\r\nMicProgressLength=518\r\n"
    L"MicSliderImage=knob.png,450,212,40,20\r\n"
    L"[Virtual7ch1]\r\nVirtualCenter=388,240,110\r\nVirtualPicImage=stage.png,250,100,280,280\r\n"
    L"VirtualCImage=s.png,388,152,32,32\r\nVirtualLImage=s.png,325,177,32,32\r\n"
    L"VirtualLSImage=s.png,300,240,32,32\r\nVirtualLBImage=s.png,325,302,32,32\r\n"
    L"VirtualRBImage=s.png,450,302,32,32\r\nVirtualRSImage=s.png,476,240,32,32\r\n"
    L"VirtualRImage=s.png,450,177,32,32\r\nVirtualSUBImage=s.png,388,185,32,32\r\n";

inline const std::wstring kLanguageText =
    L"[GlobalFont]\r\nColorUp=0xFFFFFF\r\nFontSize=9\r\n[Main]\r\nLabelPageEQ=EQ,,,,,20,60\r\n"
    L"LabelActive=Connected\r\n[EQ]\r\nLabelEQEnable=EQ-EN,,,,,400,100\r\n"
    L"[Setup]\r\nLabelSelectLang=Select Language :\r\nLabelTitle=Vyre Setup\r\n";

inline platform::Bytes Ansi(const std::wstring& text) {
    platform::Bytes bytes;
    for (wchar_t c : text)
        bytes.push_back(static_cast<std::uint8_t>(c));
    return bytes;
}

class ProductMachine {
  public:
    explicit ProductMachine(int oldVersion = 0, int regionCut = 0)
        : api(machine.platform()), backend(machine.files()) {
        (void)machine.environment().SetVariable(L"APPDATA", kAppData);
        Put(kConfigFile, Ansi(ConfigText(oldVersion, regionCut)));
        Put(kUserFolder + L"AudioConfig.cfg",
            Ansi(L"[Language]\r\nDefaultLanguage=English\r\n[Skin]\r\nDefaultSkin=Fuzz\r\n"));
        Put(kSkinFile, Ansi(kSkinText));
        Put(kLanguageFile, Ansi(kLanguageText));
        Put(kProgramFolder + L"InstallBackground.png", ui::testing::PngHeader(64, 48));
        machine.device().Plug();
    }
    ~ProductMachine() {
        if (panel) panel->State().Device.HidDevice.reset();
    }

    void Put(const std::wstring& path, const platform::Bytes& bytes) {
        machine.files().Put(path, bytes);
    }
    // A small picture for every plain file name the skin's picture records give, so that the
    // skin applies as far as its numbers let it.
    void PutSkinPictures() {
        panel::geometry::SkinRecords records;
        double previousRadius = 0;
        try {
            panel::shell::ReadSkinFile(api.profile, kSkinFile, 0, records, previousRadius);
        } catch (const ui::Error&) {
        }
        records.pictures[L"About"] = records.aboutLogo;
        for (const auto& [key, record] : records.pictures)
            if (foundation::IsPlainFileName(record.file))
                Put(kSkinFolder + record.file, ui::testing::PngHeader(10, 10));
    }

    // The virtual device found and active, as device presence leaves it (the fuzz
    // configuration has no device-ID groups, so the start finds none).
    void Connect() {
        if (panel == nullptr) return;
        auto& s = panel->State();
        s.Device.VendorId = 0xD47A;
        s.Device.ProductId = 0x7A01;
        s.Device.HidDevice = panel::device::HidOpen(api.hid, 0xD47A, 0x7A01);
        if (!s.Device.HidDevice) return;
        if (panel::device::ProbeExtension(api, s.Device, 0xD47A, 0x7A01) != 0) return;
        s.Device.SyncOn = 1;
        s.DeviceActive = 1;
    }

    // The control panel as its entry starts it; a framework error ends the start, as the
    // application's exception display would show it.
    panel::frame::TAudioMainForm* StartPanel() {
        machine.environment().SetProgram(kProgramFolder + L"AudioPanel.exe", L"");
        app = std::make_unique<ui::TApplication>(backend);
        try {
            panel =
                &app->CreateForm<panel::frame::TAudioMainForm>(api, panel::frame::PanelOptions{});
        } catch (const ui::Error&) {
            return nullptr;
        }
        return panel;
    }

    // The installer as its entry starts it, up to its language page.
    setup::TMainForm* StartInstaller() {
        machine.environment().SetProgram(kProgramFolder + L"AudioPanelSetup.exe", L"");
        app = std::make_unique<ui::TApplication>(backend);
        try {
            return &testsupport::StartInstallerWizard(*app, machine, api);
        } catch (const ui::Error&) {
            return nullptr;
        }
    }

    platform::sim::SimMachine machine;
    platform::Platform api;
    ui::headless::HeadlessBackend backend;
    std::unique_ptr<ui::TApplication> app;
    panel::frame::TAudioMainForm* panel = nullptr;
};

// Runs `action`, taking the framework's errors as the end of what the program did.
template <typename Action>
void Guarded(Action action) {
    try {
        action();
    } catch (const ui::Error&) {
    }
}

}  // namespace fuzz
