/*
 * Builds the tray's Language and Skin submenus from the subfolders that the hidden directory list
 * finds under the language and skin roots. It switches the window when an entry is clicked. For
 * languages, ListBoxLanguageMap holds the folder names in entry order, because the entries show
 * display names from the folder map. A click reads and applies the chosen folder inside one paint
 * batch, shows the current page again and stores the choice in the per-user file. The list box
 * must be kept in step with the language entries, because the click maps a caption to a folder by
 * entry index.
 */
#include "panel/shell/tray_menus.h"

#include <string>
#include <vector>

#include "foundation/audio_config.h"
#include "foundation/profile_values.h"
#include "panel/model/panel_context.h"
#include "panel/shell/caption_apply.h"
#include "panel/shell/language_reader.h"
#include "panel/shell/pages.h"
#include "panel/shell/skin_apply.h"
#include "panel/shell/skin_reader.h"
#include "platform/text.h"

namespace panel::shell {
namespace {

// The subfolders of `root` (trailing backslash) as the hidden directory list shows them.
std::vector<std::wstring> Subfolders(model::PanelContext& form, const std::wstring& root) {
    // Without the directory list there is nothing to list, and both menus end up empty.
    auto* list = model::Find<ui::TDirectoryListBox>(form, L"DirectoryListBox");
    std::vector<std::wstring> names;
    if (list == nullptr) return names;
    list->SetDirectory(root);
    for (int i = 0; i < list->Count(); ++i) {
        const std::wstring path = list->ItemPath(i);
        const std::size_t at = path.find(root);
        // The part after the root is the folder name: an item "...\Skin\Midnight" under the root
        // "...\Skin\" gives "Midnight". Items that do not contain the root are skipped.
        if (at != std::wstring::npos) names.push_back(path.substr(at + root.size()));
    }
    return names;
}

void CheckOnly(ui::TMenuItem& menu, ui::TMenuItem& item) {
    for (int i = 0; i < menu.Count(); ++i)
        menu.Item(i).SetChecked(false);
    item.SetChecked(true);
}

// The index of `name` in `list`, else 0 (the first entry).
int IndexOrFirst(const std::vector<std::wstring>& list, const std::wstring& name) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        // With duplicate names, the first match wins.
        if (list[i] == name) return static_cast<int>(i);
    }
    return 0;
}

std::wstring WithoutAccelerators(std::wstring caption) {
    // Every '&' is removed, so "&Daylight" becomes "Daylight".
    std::erase(caption, L'&');
    return caption;
}

}  // namespace

void FillMenu(model::PanelContext& form, ui::TMenuItem& menu,
              const std::vector<std::wstring>& captions, int checked,
              const std::function<void(ui::TMenuItem&)>& click) {
    // Surplus entries are removed from the last one down to the first one not needed, so the
    // indices still to be visited stay valid: with 5 entries and 3 captions, entries 4 and then 3
    // go.
    for (int i = menu.Count(); i-- > static_cast<int>(captions.size());) {
        ui::TMenuItem& old = menu.Item(i);
        menu.RemoveItem(old);
        // The entry is removed from the window's components as well as from the menu.
        form.MainWindow().RemoveComponent(old);
    }
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const int at = static_cast<int>(i);
        // New entries are only ever appended, so each one is named after its position, such as
        // LanguageMenuItem3 for the third.
        if (at == menu.Count())
            menu.AddItem(form.MainWindow().Add<ui::TMenuItem>(menu.Name() + L"Item" +
                                                              platform::text::Decimal(at + 1)));
        ui::TMenuItem& item = menu.Item(at);
        item.SetCaption(captions[i]);
        item.SetChecked(at == checked);
        item.SetEnabled(true);
        // The old handler is dropped first, so an empty `click` leaves no handler from an earlier
        // build.
        item.OnClick = nullptr;
        // The lambda holds a reference to the entry, which is valid while the entry stays in the
        // menu.
        if (click) item.OnClick = [&item, click](ui::TComponent&) { click(item); };
    }
}

int BuildLanguageMenu(model::PanelContext& form) {
    model::MainFormState& s = form.State();
    const std::vector<std::wstring> folders = Subfolders(form, LanguageRoot(s));
    auto* map = model::Find<ui::TListBox>(form, L"ListBoxLanguageMap");
    // The map is refilled in the same loop as the captions, so index i of the map is the folder of
    // entry i.
    if (map != nullptr) map->ClearItems();
    std::vector<std::wstring> captions;
    const std::wstring config = s.AppFolder + foundation::kAudioConfigFileName;
    for (const std::wstring& folder : folders) {
        if (map != nullptr) map->AddItem(folder);
        // `display` starts empty, and the read's result is ignored, so a folder with no mapping
        // gets an empty caption.
        std::wstring display;
        (void)foundation::ReadIniString(form.Api().profile, config, L"MultiLanguageFolderMap",
                                        folder, display);
        captions.push_back(display);
    }
    FillMenu(form, *model::Find<ui::TMenuItem>(form, L"LanguageMenu"), captions,
             IndexOrFirst(folders, s.LanguageName),
             [&form](ui::TMenuItem& item) { LanguageMenuClick(form, item); });
    return static_cast<int>(captions.size());
}

int BuildSkinMenu(model::PanelContext& form) {
    model::MainFormState& s = form.State();
    const std::vector<std::wstring> skins = Subfolders(form, SkinRoot(s));
    FillMenu(form, *model::Find<ui::TMenuItem>(form, L"SkinMenu"), skins,
             IndexOrFirst(skins, s.SkinName),
             [&form](ui::TMenuItem& item) { SkinMenuClick(form, item); });
    return static_cast<int>(skins.size());
}

void LanguageMenuClick(model::PanelContext& form, ui::TMenuItem& item) {
    model::MainFormState& s = form.State();
    ui::TMenuItem& menu = *model::Find<ui::TMenuItem>(form, L"LanguageMenu");
    CheckOnly(menu, item);
    int k = 0;
    // The entry's index is found by caption, so among entries with the same caption the first one
    // is taken.
    while (k < menu.Count() && menu.Item(k).Caption() != item.Caption())
        ++k;
    auto* map = model::Find<ui::TListBox>(form, L"ListBoxLanguageMap");
    // Without a map entry at that index, only the check mark changes; nothing is read, applied or
    // stored.
    if (map == nullptr || k >= map->Count()) return;
    s.LanguageName = model::Bounded(map->Items()[static_cast<std::size_t>(k)], model::kNameLimit);
    // Holds back painting until the end of this function, so the whole switch paints once.
    const ui::PaintBatch repaintOnce(form.MainWindow());
    ReadLanguage(form, s.LanguageName);
    ApplyCaptions(form);
    // Showing the current page again gives the freshly read captions their selected colours.
    ShowPage(form, s.CurrentPage);
    // Stored last, after everything that can fail has succeeded.
    StoreUserChoice(form);
}

void SkinMenuClick(model::PanelContext& form, ui::TMenuItem& item) {
    model::MainFormState& s = form.State();
    CheckOnly(*model::Find<ui::TMenuItem>(form, L"SkinMenu"), item);
    // The caption, without its accelerator marks and bounded to kNameLimit, is the skin folder
    // name.
    s.SkinName = model::Bounded(WithoutAccelerators(item.Caption()), model::kNameLimit);
    const ui::PaintBatch repaintOnce(form.MainWindow());
    ReadSkin(form, s.SkinName);
    ApplySkin(form);
    // The captions are applied again after the skin.
    ApplyCaptions(form);
    ShowPage(form, s.CurrentPage);
    // Lets the form place the knobs and speakers again for the new skin's geometry.
    form.SkinChanged();
    StoreUserChoice(form);
}

void StoreUserChoice(model::PanelContext& form) {
    model::MainFormState& s = form.State();
    platform::Platform& api = form.Api();
    const std::wstring file =
        foundation::UserConfigPath(api.environment, s.Config.InstallFolderName);
    // An empty path or a missing file ends here, so this never creates the per-user file.
    if (file.empty() || !api.files.GetAttributes(file)) return;
    (void)foundation::WriteIniString(api.profile, file, L"Language", L"DefaultLanguage",
                                     s.LanguageName);
    (void)foundation::WriteIniString(api.profile, file, L"Skin", L"DefaultSkin", s.SkinName);
}

}  // namespace panel::shell
