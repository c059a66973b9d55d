// Steps 5 and 6: the support files beside the control panel (skin and language folders,
// configuration, icon, test sound, the update package) and the chosen language's manual with
// its shortcut; the recursive folder copy they use.
#include "foundation/debug_trace.h"
#include "foundation/system_helpers.h"
#include "setup/install_steps.h"
#include "setup/wizard_files.h"

namespace setup {

namespace {

// The folder copy holds its paths in buffers of 256 characters.
constexpr std::size_t kPathLimit = 255;

// The text after the last backslash that is not the final character (a trailing backslash
// belongs to the component); nullopt without such a backslash.
std::optional<std::wstring> LastComponent(const std::wstring& path) {
    if (path.size() < 2) return std::nullopt;
    const std::size_t slash = path.rfind(L'\\', path.size() - 2);
    if (slash == std::wstring::npos) return std::nullopt;
    return path.substr(slash + 1);
}

// Creates one folder level and writes its debug lines.
void CreateTraced(platform::Platform& api, const std::wstring& folder) {
    const platform::WinError created = api.files.CreateFolder(folder);
    foundation::TraceValue(api.system, L"Create Directory", folder);
    if (created != platform::err::kSuccess)
        foundation::TraceFailure(api.system, L"Create Directory FAIL!");
}

}  // namespace

void InstallSteps::CopyOverwriting(const std::wstring& source, const std::wstring& target) {
    (void)api_.files.Copy(source, target, false);
}

bool InstallSteps::CopyFolderTree(const std::wstring& source, const std::wstring& target) {
    const std::optional<std::wstring> sourceName = LastComponent(source);
    const std::optional<std::wstring> targetName = LastComponent(target);
    if (!sourceName || !targetName) return false;
    std::wstring to = target;
    if (*sourceName != *targetName) {
        if (to.back() != L'\\') to += L'\\';
        to += *sourceName;
    }
    to = WithoutTrailingSlash(to);
    const std::wstring from = WithoutTrailingSlash(source);
    // Paths that do not fit the 256-character buffers are refused, their entries skipped.
    if (from.size() > kPathLimit || to.size() > kPathLimit) return false;
    CreateTraced(api_, to);

    platform::Files& files = api_.files;
    for (const platform::FindEntry& entry : files.Find(from + L"\\*")) {
        if (entry.name == L"." || entry.name == L"..") continue;
        const std::wstring fromEntry = from + L"\\" + entry.name;
        const std::wstring toEntry = to + L"\\" + entry.name;
        if (fromEntry.size() > kPathLimit || toEntry.size() > kPathLimit) continue;
        if (entry.IsFolder()) {
            CreateTraced(api_, toEntry);
            (void)files.SetAttributes(toEntry, platform::attr::kNormal);
            (void)CopyFolderTree(fromEntry, toEntry);
        } else {
            CopyOverwriting(fromEntry, toEntry);
            (void)files.SetAttributes(toEntry, platform::attr::kNormal);
        }
    }
    return true;
}

std::uint32_t InstallSteps::Copy_SupportFiles() {
    const foundation::AUDIO_CONFIG_DEFINE& config = data_.config;
    const std::wstring& source = config.ProgramFolder;
    const std::wstring& target = config.InstallFolder;
    platform::Files& files = api_.files;
    for (const std::wstring& folder : {config.SkinFolderName, config.LanguageFolderName}) {
        (void)CopyFolderTree(source + folder + L"\\", target);
        (void)files.SetAttributes(WithoutTrailingSlash(target), platform::attr::kNormal);
    }
    for (const std::wstring& file : {std::wstring(foundation::kAudioConfigFileName),
                                     config.InstallIconFileName, std::wstring(kBeeFileName)}) {
        CopyOverwriting(source + file, target + file);
        (void)files.SetAttributes(target + file, platform::attr::kNormal);
    }
    Copy_KB3033929();
    host_.PostProgress(90);
    return 0;
}

std::uint32_t InstallSteps::Copy_UserManual() {
    const foundation::AUDIO_CONFIG_DEFINE& config = data_.config;
    const std::wstring language = ReadCurrentLanguage(api_, data_);
    const std::wstring from = config.ProgramFolder + kManualFolder + language + L"\\";
    const std::wstring to = config.InstallFolder + kManualFolder;
    std::wstring first;
    if (!FirstPlainFile(api_.files, from, first)) return 0;
    (void)api_.files.CreateFolder(WithoutTrailingSlash(to));
    (void)CopyFolderTree(from, to);
    (void)api_.files.SetAttributes(WithoutTrailingSlash(to), platform::attr::kNormal);
    foundation::CreateShortcut(api_, config.ShortcutFolderName, to + language + L"\\" + first,
                               config.UserManualShortcutName);
    return 0;
}

}  // namespace setup
