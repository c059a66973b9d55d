// Message boxes, the open and save dialogs and popup menus of the Windows backend.
#include "ui/win32/windows_include.h"

#include <commdlg.h>

#include <map>
#include <vector>

#include "ui/application.h"
#include "ui/menu.h"
#include "ui/win32/utility_window.h"
#include "ui/win32/win32_backend.h"

namespace ui::win32 {
namespace {

// Dialogs are owned by the form's own window when it has one, otherwise by the application window.
HWND OwnerWindow(Win32Backend& backend, TForm* owner) {
    if (owner && owner->Window()) return reinterpret_cast<HWND>(owner->Window()->Handle());
    return backend.AppWindow();
}

// "Name|*.ext|All|*.*" becomes "Name\0*.ext\0All\0*.*\0\0".
std::vector<wchar_t> FilterText(const std::wstring& filter) {
    std::vector<wchar_t> out(filter.begin(), filter.end());
    for (wchar_t& c : out) {
        if (c == L'|') c = L'\0';
    }
    out.push_back(L'\0');
    out.push_back(L'\0');
    return out;
}

// Fills menu from parent's visible items, recursing into items with children; items captioned "-"
// become separators. Leaf items get ids counting up from 1 through the shared map, so ids stay
// unique across submenus. Id 0, which TrackPopupMenu returns when nothing is chosen, never names
// an item.
void AddItems(HMENU menu, TMenuItem& parent, std::map<UINT, TMenuItem*>& ids) {
    for (int i = 0; i < parent.Count(); ++i) {
        TMenuItem& item = parent.Item(i);
        if (!item.Visible()) continue;
        UINT flags =
            MF_STRING | (item.Checked() ? MF_CHECKED : 0) | (item.Enabled() ? 0 : MF_GRAYED);
        if (item.Caption() == L"-") {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else if (item.Count() > 0) {
            HMENU sub = CreatePopupMenu();
            AddItems(sub, item, ids);
            AppendMenuW(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub),
                        item.Caption().c_str());
        } else {
            const UINT id = static_cast<UINT>(ids.size() + 1);
            ids[id] = &item;
            AppendMenuW(menu, flags, id, item.Caption().c_str());
        }
    }
}

}  // namespace

int Win32Backend::ShowMessageBox(TForm* owner, const std::wstring& text,
                                 const std::wstring& caption, unsigned flags) {
    return ::MessageBoxW(OwnerWindow(*this, owner), text.c_str(), caption.c_str(), flags);
}

std::optional<std::wstring> Win32Backend::ExecuteFileDialog(TForm* owner,
                                                            const FileDialogRequest& request) {
    // The buffer receives the chosen path; the copy leaves at least the last character zero so the
    // initial name stays terminated.
    std::vector<wchar_t> file(32768, L'\0');
    request.fileName.copy(file.data(), std::min(request.fileName.size(), file.size() - 1));
    const std::vector<wchar_t> filter = FilterText(request.filter);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = OwnerWindow(*this, owner);
    ofn.lpstrFilter = request.filter.empty() ? nullptr : filter.data();
    ofn.nFilterIndex = static_cast<DWORD>(request.filterIndex);
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrInitialDir = request.initialDir.empty() ? nullptr : request.initialDir.c_str();
    ofn.lpstrTitle = request.title.empty() ? nullptr : request.title.c_str();
    ofn.lpstrDefExt = request.defaultExt.empty() ? nullptr : request.defaultExt.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR |
                (request.overwritePrompt ? OFN_OVERWRITEPROMPT : 0) |
                (request.fileMustExist ? OFN_FILEMUSTEXIST : 0);
    // Zero means the dialog was cancelled or failed; either gives no name.
    const BOOL chosen = request.save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
    if (!chosen) return std::nullopt;
    return std::wstring(file.data());
}

TMenuItem* Win32Backend::TrackPopupMenu(TPopupMenu& menu, Point screen) {
    std::map<UINT, TMenuItem*> ids;
    HMENU popup = CreatePopupMenu();
    AddItems(popup, menu.Items(), ids);
    // The popup is owned by the utility window, which is brought to the foreground first and sent
    // an empty message afterwards. This is the usual Windows pattern that makes a tracked popup
    // close when the user clicks elsewhere.
    HWND owner = utility_->Hwnd();
    ::SetForegroundWindow(owner);
    // With TPM_RETURNCMD the chosen id comes back as the result instead of a WM_COMMAND message,
    // and TPM_NONOTIFY suppresses menu notifications.
    const UINT chosen =
        static_cast<UINT>(::TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                           screen.x, screen.y, 0, owner, nullptr));
    PostMessageW(owner, WM_NULL, 0, 0);
    // Destroying the popup also destroys the submenus attached to it.
    DestroyMenu(popup);
    // Zero or any unknown id yields no item.
    auto it = ids.find(chosen);
    return it == ids.end() ? nullptr : it->second;
}

}  // namespace ui::win32
