// Save and Load of the main window's menu: a profile the user names in a file dialog.
#include "foundation/audio_config.h"
#include "foundation/profile_values.h"
#include "panel/device/hid_channel.h"
#include "panel/model/panel_context.h"
#include "panel/sound/profiles.h"
#include "panel/sound/sound_actions.h"

namespace panel::sound {

namespace {

// The same filter serves both dialogs.
constexpr const wchar_t* kFilter = L"INI (*.ini)|*.ini";
constexpr const wchar_t* kExtension = L".ini";

// The profile folder, created before a dialog starts there.
std::wstring FallbackFolder(model::PanelContext& form) {
    // The folder is created so the dialog can open there. A failed creation is ignored.
    const std::wstring folder = ProfileFolder(form);
    (void)form.Api().files.CreateFolder(folder);
    return folder;
}

std::wstring ConfigPath(model::PanelContext& form) {
    return form.State().AppFolder + foundation::kAudioConfigFileName;
}

}  // namespace

std::wstring ProfileFolder(model::PanelContext& form) {
    std::optional<std::wstring> profile = form.Api().environment.GetVariable(L"USERPROFILE");
    std::wstring folder;
    // A missing or too-long USERPROFILE leaves the folder empty, and the path then starts with a
    // backslash.
    if (profile && profile->size() <= foundation::kEnvironmentValueLimit) folder = *profile;
    return folder + L"\\" + form.State().Config.InstallFolderName;
}

void SaveProfileAs(model::PanelContext& form) {
    // The device must open, or nothing is saved. The handle is a temporary inside DeviceOpens.
    if (!DeviceOpens(form)) return;
    auto* dialog = model::Find<ui::TSaveDialog>(form, L"SaveDialog");
    if (dialog == nullptr) return;
    dialog->FileName = L"AudioSetting.ini";
    dialog->Filter = kFilter;
    dialog->InitialDir = FallbackFolder(form);
    if (!dialog->Execute()) return;
    // The search looks anywhere in the name. "a.ini.bak" gets no extension added, while "a"
    // becomes "a.ini".
    if (dialog->FileName.find(kExtension) == std::wstring::npos) dialog->FileName += kExtension;
    WriteProfile(form, dialog->FileName);
    form.State().CurrentProfile = dialog->FileName;
    // The saved path is remembered, and LoadProfileFrom starts its dialog in that file's folder.
    foundation::WriteIniString(form.Api().profile, ConfigPath(form), L"LastINI", L"Path",
                               dialog->FileName);
}

void LoadProfileFrom(model::PanelContext& form) {
    if (!DeviceOpens(form)) return;
    auto* dialog = model::Find<ui::TOpenDialog>(form, L"OpenDialog");
    if (dialog == nullptr) return;
    std::wstring last;
    foundation::ReadIniString(form.Api().profile, ConfigPath(form), L"LastINI", L"Path", last);
    dialog->Filter = kFilter;
    if (!last.empty()) {
        // The folder is the part before the last backslash. A path with no backslash gives an
        // empty starting folder.
        const auto slash = last.find_last_of(L'\\');
        dialog->InitialDir = slash == std::wstring::npos ? std::wstring() : last.substr(0, slash);
    } else {
        dialog->InitialDir = FallbackFolder(form);
    }
    // Cancelling leaves CurrentProfile and the device untouched.
    if (!dialog->Execute()) return;
    ReadProfile(form, dialog->FileName);
    form.State().CurrentProfile = dialog->FileName;
}

bool DeviceOpens(model::PanelContext& form) {
    const auto& device = form.State().Device;
    // Only whether the handle opened matters; it is not kept.
    return static_cast<bool>(device::HidOpen(form.Api().hid, device.VendorId, device.ProductId));
}

}  // namespace panel::sound
