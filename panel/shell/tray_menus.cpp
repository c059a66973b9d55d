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
    auto* list = model::Find<ui::TDirectoryListBox>(form, L"DirectoryListBox");
    std::vector<std::wstring> names;
    if (list == nullptr) return names;
    list->SetDirectory(root);
    for (int i = 0; i < list->Count(); ++i) {
        const std::wstring path = list->ItemPath(i);
        const std::size_t at = path.find(root);
        if (at != std::wstring::npos) names.push_back(path.substr(at + root.size()));
    }
    return names;
}

// Replaces the entries of `menu` with one per caption, each clicking `click`; checks the
// entry at `current`, else the first.
void FillMenu(model::PanelContext& form, ui::TMenuItem& menu,
              const std::vector<std::wstring>& captions, int current,
              void (*click)(model::PanelContext&, ui::TMenuItem&)) {
    for (int i = menu.Count(); i-- > 0;) {
        ui::TMenuItem& old = menu.Item(i);
        menu.RemoveItem(old);
        form.MainWindow().RemoveComponent(old);
    }
    for (std::size_t i = 0; i < captions.size(); ++i) {
        auto& item = form.MainWindow().Add<ui::TMenuItem>(menu.Name() + L"Item" +
                                                          platform::text::Decimal(i + 1));
        item.SetCaption(captions[i]);
        item.OnClick = [&form, &item, click](ui::TComponent&) { click(form, item); };
        menu.AddItem(item);
    }
    if (menu.Count() > 0)
        menu.Item(current >= 0 && current < menu.Count() ? current : 0).SetChecked(true);
}

void CheckOnly(ui::TMenuItem& menu, ui::TMenuItem& item) {
    for (int i = 0; i < menu.Count(); ++i)
        menu.Item(i).SetChecked(false);
    item.SetChecked(true);
}

int IndexOf(const std::vector<std::wstring>& list, const std::wstring& name) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::wstring WithoutAccelerators(std::wstring caption) {
    std::erase(caption, L'&');
    return caption;
}

}  // namespace

int BuildLanguageMenu(model::PanelContext& form) {
    model::MainFormState& s = form.State();
    const std::vector<std::wstring> folders = Subfolders(form, LanguageRoot(s));
    auto* map = model::Find<ui::TListBox>(form, L"ListBoxLanguageMap");
    if (map != nullptr) map->ClearItems();
    std::vector<std::wstring> captions;
    const std::wstring config = s.AppFolder + foundation::kAudioConfigFileName;
    for (const std::wstring& folder : folders) {
        if (map != nullptr) map->AddItem(folder);
        std::wstring display;
        (void)foundation::ReadIniString(form.Api().profile, config, L"MultiLanguageFolderMap",
                                        folder, display);
        captions.push_back(display);
    }
    FillMenu(form, *model::Find<ui::TMenuItem>(form, L"LanguageMenu"), captions,
             IndexOf(folders, s.LanguageName), &LanguageMenuClick);
    return static_cast<int>(captions.size());
}

int BuildSkinMenu(model::PanelContext& form) {
    model::MainFormState& s = form.State();
    const std::vector<std::wstring> skins = Subfolders(form, SkinRoot(s));
    FillMenu(form, *model::Find<ui::TMenuItem>(form, L"SkinMenu"), skins,
             IndexOf(skins, s.SkinName), &SkinMenuClick);
    return static_cast<int>(skins.size());
}

void LanguageMenuClick(model::PanelContext& form, ui::TMenuItem& item) {
    model::MainFormState& s = form.State();
    ui::TMenuItem& menu = *model::Find<ui::TMenuItem>(form, L"LanguageMenu");
    CheckOnly(menu, item);
    int k = 0;
    while (k < menu.Count() && menu.Item(k).Caption() != item.Caption())
        ++k;
    auto* map = model::Find<ui::TListBox>(form, L"ListBoxLanguageMap");
    if (map == nullptr || k >= map->Count()) return;
    s.LanguageName = model::Bounded(map->Items()[static_cast<std::size_t>(k)], model::kNameLimit);
    const ui::PaintBatch repaintOnce(form.MainWindow());
    ReadLanguage(form, s.LanguageName);
    ApplyCaptions(form);
    ShowPage(form, s.CurrentPage);
    StoreUserChoice(form);
}

void SkinMenuClick(model::PanelContext& form, ui::TMenuItem& item) {
    model::MainFormState& s = form.State();
    CheckOnly(*model::Find<ui::TMenuItem>(form, L"SkinMenu"), item);
    s.SkinName = model::Bounded(WithoutAccelerators(item.Caption()), model::kNameLimit);
    const ui::PaintBatch repaintOnce(form.MainWindow());
    ReadSkin(form, s.SkinName);
    ApplySkin(form);
    ApplyCaptions(form);
    ShowPage(form, s.CurrentPage);
    form.SkinChanged();
    StoreUserChoice(form);
}

void StoreUserChoice(model::PanelContext& form) {
    model::MainFormState& s = form.State();
    platform::Platform& api = form.Api();
    const std::wstring file =
        foundation::UserConfigPath(api.environment, s.Config.InstallFolderName);
    if (file.empty() || !api.files.GetAttributes(file)) return;
    (void)foundation::WriteIniString(api.profile, file, L"Language", L"DefaultLanguage",
                                     s.LanguageName);
    (void)foundation::WriteIniString(api.profile, file, L"Skin", L"DefaultSkin", s.SkinName);
}

}  // namespace panel::shell
