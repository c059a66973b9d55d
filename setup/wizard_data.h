// What the wizard holds for the install: the configuration record, the two device-ID groups,
// the facts about this Windows, the installer's own version, the uninstall entry and the
// texts. Filled on the user-interface thread before the worker starts; the worker only reads.
#pragma once

#include <string>

#include "foundation/audio_config.h"
#include "foundation/device_id_group.h"
#include "platform/guid.h"
#include "setup/setup_texts.h"

namespace setup {

inline constexpr const wchar_t* kUninstallKeyPath =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vyre7AxxAudioExt";
inline constexpr std::size_t kOwnVersionLimit = 31;  // a field of 32 characters

struct UninstallRecord {
    std::wstring keyPath;
    std::wstring displayName;
    std::wstring uninstallString;
    std::wstring displayIcon;
    std::wstring displayVersion;
    std::wstring publisher;
};

struct WizardData {
    explicit WizardData(platform::Platform& api) : usbGroup(api), hidGroup(api) {}

    foundation::AUDIO_CONFIG_DEFINE config;
    std::wstring ownVersion;  // "%d.%d.%d.%d" of the installer
    bool is64 = false;        // a 32-bit process on 64-bit Windows
    int osFamily = 2;         // 4: Windows 7
    int osVersion = 0;
    int servicePack = 0;
    UninstallRecord uninstall;
    SetupTexts texts;
    foundation::CDeviceIdMgr usbGroup;
    foundation::CDeviceIdMgr hidGroup;

    // The per-user folder: APPDATA + "\" + InstallFolderName + "\" (empty without APPDATA).
    std::wstring userFolder;
};

// The fixed names of the install.
inline constexpr const wchar_t* kExitMessageName = L"WM_Vyre7AxxAPP_EXIT";
inline constexpr const wchar_t* kServiceName = L"Soundwarden";
inline constexpr const wchar_t* kDriverName = L"Xfilt";
inline constexpr const wchar_t* kReferenceId = L"USB\\VID_D47A&PID_7AXX&REV_0100&MI_03";
inline constexpr const wchar_t* kDriverControlDevice = L"\\\\.\\Class#Tonebridge&D47A&00";
inline constexpr const wchar_t* kInstallCaption = L"Install";
// The HIDClass device setup class {745A17A0-74D3-11D0-B6FE-00A0C90F57DA}.
inline constexpr platform::Guid kHidClassGuid{
    0x745A17A0, 0x74D3, 0x11D0, {0xB6, 0xFE, 0x00, 0xA0, 0xC9, 0x0F, 0x57, 0xDA}};

}  // namespace setup
