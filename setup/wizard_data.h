// What the wizard holds for the install: the configuration record, the two device-ID groups,
// the facts about this Windows, the installer's own version, the uninstall entry and the
// texts. Filled on the user-interface thread before the worker starts; the worker only reads.
#pragma once

#include <string>

#include "foundation/audio_config.h"
#include "foundation/device_id_group.h"
#include "foundation/install_names.h"
#include "platform/guid.h"
#include "setup/setup_texts.h"

namespace setup {

using foundation::kUninstallKeyPath;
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
    bool is64 = false;        // 64-bit Windows: a 32-bit process under WOW64, or the 64-bit twin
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
using foundation::kDriverName;
using foundation::kExitMessageName;
using foundation::kReferenceId;
using foundation::kServiceName;
inline constexpr const wchar_t* kDriverControlDevice = L"\\\\.\\Class#Tonebridge&D47A&00";
inline constexpr const wchar_t* kInstallCaption = L"Install";
// The HIDClass device setup class.
inline constexpr platform::Guid kHidClassGuid = platform::devclass::kHidClass;

}  // namespace setup
