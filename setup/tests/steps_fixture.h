// The install steps on their own, on a simulated machine (64-bit Windows unless a test says
// otherwise): the wizard's data filled as the wizard fills it, the payloads as resources, a
// host that records progress and message boxes.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sim/sim_machine.h"
#include "platform/text.h"
#include "setup/install_steps.h"
#include "tools/paypack/packer.h"

namespace setup::testing {

// Records every percent and message text in the order the steps send them, so tests can assert on
// the sequence afterwards; neither override displays anything or refuses a call.
class RecordingHost final : public InstallHost {
  public:
    void PostProgress(int percent) override { posted.push_back(percent); }
    void ShowInstallMessage(const std::wstring& text) override { shown.push_back(text); }
    std::vector<int> posted;
    std::vector<std::wstring> shown;
};

// Copies each char of the string as one byte with no terminator added; an empty string gives an
// empty payload.
inline platform::Bytes Payload(const std::string& text) {
    return platform::Bytes(text.begin(), text.end());
}
// A payload resource as the build packs it.
inline platform::Bytes Packed(const platform::Bytes& file) {
    return paypack::Pack(file);
}
// Chains Payload and paypack::Pack, so Packed("abc") is the packed form of exactly those three
// bytes.
inline platform::Bytes Packed(const std::string& text) {
    return Packed(Payload(text));
}

// The members are initialised in declaration order, and that matches the initialiser list: api
// needs machine, data needs api, and steps keeps references to api, data and host, so all of them
// must already exist.
struct StepsRig {
    explicit StepsRig(bool os64 = true)
        : machine(platform::sim::SimMachineConfig{os64, true}),
          api(machine.platform()),
          data(api),
          steps(api, {machine.session(), machine.processes()}, data, host) {
        auto& config = data.config;
        config.ProgramFolder = L"C:\\Downloads\\Setup\\";
        config.InstallFolderName = L"Vyre 7.1 USB Audio";
        // On the 64-bit rig this gives "C:\Program Files (x86)\Vyre 7.1 USB Audio\", always with a
        // trailing backslash, because the uninstaller path below is appended to it.
        config.InstallFolder =
            std::wstring(os64 ? L"C:\\Program Files (x86)\\" : L"C:\\Program Files\\") +
            config.InstallFolderName + L"\\";
        config.NativeSystemFolder = L"C:\\Windows\\System32\\";
        // On 64-bit the 32-bit system folder is SysWOW64 while NativeSystemFolder stays System32;
        // on 32-bit both name System32.
        config.System32Folder = os64 ? L"C:\\Windows\\SysWOW64\\" : L"C:\\Windows\\System32\\";
        config.APPFileName = L"AudioPanel";
        config.UninstallFileName = L"AudioPanelUninstall";
        config.SkinFolderName = L"Skin";
        config.LanguageFolderName = L"Language";
        config.InstallIconFileName = L"AudioPanel.ico";
        config.ShortcutFolderName = L"Vyre 7.1 USB Audio";
        config.AppShortcutName = L"Vyre Audio Panel";
        config.UninstallShortcutName = L"Uninstall Vyre Audio";
        config.UserManualShortcutName = L"Vyre Audio Manual";
        config.Publisher = L"Vyre";
        config.UninstallDisplayName = L"Vyre 7.1 USB Audio";
        data.is64 = os64;
        data.osFamily = 4;
        data.servicePack = 1;
        data.ownVersion = L"1.0.0.0";
        // The same path serves as both the uninstall string and the display icon, for example
        // "C:\Program Files (x86)\Vyre 7.1 USB Audio\AudioPanelUninstall.exe".
        const std::wstring uninstaller = config.InstallFolder + L"AudioPanelUninstall.exe";
        data.uninstall = {kUninstallKeyPath, L"Vyre 7.1 USB Audio",
                          uninstaller,       uninstaller,
                          L"1.0.0.0",        L"Vyre"};
        data.userFolder = L"C:\\Users\\User\\AppData\\Roaming\\Vyre 7.1 USB Audio\\";
        auto& files = machine.files();
        // The folders are created with redirection off, so they land in the native view; SysWOW64
        // and both Program Files folders exist even on the 32-bit rig.
        for (const wchar_t* folder :
             {L"C:\\Windows\\System32\\drivers", L"C:\\Windows\\SysWOW64",
              L"C:\\Program Files (x86)", L"C:\\Program Files", L"C:\\Downloads\\Setup",
              L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs",
              L"C:\\Users\\User\\AppData\\Roaming\\Vyre 7.1 USB Audio"})
            NativeFiles([&] { files.MakeFolders(folder); });
    }

    // Runs `action` with this thread's redirection off (the test's view of the real folders).
    void NativeFiles(const std::function<void()>& action) {
        // Saves this thread's current redirection state and puts it back afterwards, so a caller
        // that had redirection on or off finds it unchanged.
        const bool on = machine.wow64().RedirectionOn();
        machine.wow64().SetRedirection(false);
        action();
        machine.wow64().SetRedirection(on);
    }
    // A file's content as the 64-bit system sees it; empty when it is missing.
    platform::Bytes NativeContent(const std::wstring& path) {
        platform::Bytes data;
        NativeFiles([&] { data = machine.files().ReadAll(path).data; });
        return data;
    }
    // COM is initialised only around the read, and its result is ignored; an unreadable or missing
    // shortcut yields the marker "(no link)", which differs from any real target path.
    std::wstring LinkTarget(const std::wstring& link) {
        std::wstring target;
        (void)machine.shell().InitializeCom();
        if (!machine.shell().ReadLinkTarget(link, target)) target = L"(no link)";
        machine.shell().UninitializeCom();
        return target;
    }
    // For example, Link(L"Vyre Audio Panel") gives "C:\ProgramData\Microsoft\Windows\Start
    // Menu\Programs\Vyre 7.1 USB Audio\Vyre Audio Panel.lnk", under the all-users Start Menu.
    std::wstring Link(const std::wstring& name) {
        return L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Vyre 7.1 USB "
               L"Audio\\" +
               name + L".lnk";
    }
    std::wstring DebugText() { return machine.system().DebugText(); }

    // The order of declaration here is the order of construction that the constructor relies on;
    // reordering these members would hand steps an unconstructed host or data.
    platform::sim::SimMachine machine;
    platform::Platform api;
    WizardData data;
    RecordingHost host;
    InstallSteps steps;
};

}  // namespace setup::testing
