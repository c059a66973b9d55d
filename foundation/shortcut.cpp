#include "foundation/system_helpers.h"

#include <utility>

#include "foundation/plain_file_name.h"
#include "platform/port_handle.h"

namespace foundation {

namespace {

// A shell link or persist-file object, released when leaving the scope.
using platform::ShellObject;

}  // namespace

void CreateShortcut(platform::Platform& api, const std::wstring& folderName,
                    const std::wstring& target, const std::wstring& shortcutName) {
    using platform::hr::Succeeded;
    // A name that could reach outside the Start-menu folder is refused.
    if (!IsPlainFileName(folderName) || !IsPlainFileName(shortcutName)) return;
    const platform::ShellComScope com(api.shell);
    if (!com) return;
    platform::Handle object = 0;
    const bool linkMade = Succeeded(api.shell.CreateShellLink(object));
    ShellObject link(api.shell, std::exchange(object, 0));
    if (!linkMade) return;
    const bool queried = Succeeded(api.shell.QueryPersistFile(link.get(), object));
    ShellObject persist(api.shell, std::exchange(object, 0));
    if (!queried) return;
    if (!Succeeded(api.shell.SetLinkPath(link.get(), target))) return;
    std::optional<std::wstring> programs =
        api.environment.FolderPath(platform::csidl::kCommonPrograms);
    if (!programs) return;
    const std::wstring folder = *programs + L"\\" + folderName;
    platform::WinError created = api.files.CreateFolder(folder);
    if (created != platform::err::kSuccess && created != platform::err::kAlreadyExists) return;
    const std::wstring path = folder + L"\\" + shortcutName + L".lnk";
    // A longer path would not fit the 260-character buffer; it is refused rather than cut.
    if (path.size() > kShortcutPathLimit) return;
    (void)api.shell.SaveLink(persist.get(), path, true);
}

}  // namespace foundation
