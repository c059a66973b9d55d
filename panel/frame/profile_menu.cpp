/*
 * Rebuilds the Profiles submenu from the files ListProfiles returns for the profile folder. It
 * keeps the full paths alongside the captions, checks the entry whose path matches the current
 * profile, and gives every entry one handler that loads its file through CarryOut.
 */
#include "panel/frame/profile_menu.h"

#include <string>
#include <vector>

#include "panel/commands/panel_request.h"
#include "panel/commands/profile_list.h"
#include "panel/frame/main_form.h"
#include "panel/frame/panel_request_run.h"
#include "panel/shell/tray_menus.h"
#include "panel/sound/profiles.h"

namespace panel::frame {
namespace {

// "Game.ini" shows as "Game"; an '&' is shown, not taken as the entry's access key.
std::wstring EntryCaption(const std::wstring& fileName) {
    std::wstring caption;
    // The last four characters are cut off. A name shorter than four keeps every character,
    // because the count wraps to a huge value. "R&B.ini" becomes "R&&B".
    for (wchar_t c : fileName.substr(0, fileName.size() - 4)) {
        caption += c;
        if (c == L'&') caption += c;
    }
    return caption;
}

}  // namespace

void BuildProfileMenu(TAudioMainForm& form) {
    ui::TMenuItem& menu = *form.ProfileMenu;
    const std::wstring folder = sound::ProfileFolder(form);
    std::vector<std::wstring> paths, captions;
    int checked = -1;
    // Both sides are lowercased so that paths differing only in letter case still match. If no
    // path matches, checked stays -1 and no entry is checked.
    const std::wstring current = commands::LowerCase(form.State().CurrentProfile);
    for (const std::wstring& name : commands::ListProfiles(form.Api().files, folder)) {
        paths.push_back(folder + L"\\" + name);
        captions.push_back(EntryCaption(name));
        if (commands::LowerCase(paths.back()) == current)
            checked = static_cast<int>(paths.size()) - 1;
    }
    if (paths.empty()) {
        shell::FillMenu(form, menu, {kNoProfilesCaption}, -1, nullptr);
        menu.Item(0).SetEnabled(false);
        return;
    }
    TAudioMainForm* f = &form;
    // The lambda keeps its own copy of the paths, so each entry loads the file it was built with
    // even if the folder changes later.
    shell::FillMenu(form, menu, captions, checked, [f, paths](ui::TMenuItem& item) {
        const ui::TMenuItem& parent = *item.ParentItem();
        for (int i = 0; i < parent.Count(); ++i) {
            // The entry's index among its parent's items selects its path. This relies on FillMenu
            // adding the items in caption order.
            if (&parent.Item(i) != &item) continue;
            commands::PanelRequest request;
            request.profile = paths[static_cast<std::size_t>(i)];
            CarryOut(*f, request);
            return;
        }
    });
}

}  // namespace panel::frame
