// The tray menu's Language and Skin submenus: built from the folders below the language and
// skin roots, and switching the window's language or skin when an entry is chosen.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ui {
class TMenuItem;
}

namespace panel::model {
class PanelContext;
}

namespace panel::shell {

// Makes `menu` hold one enabled entry per caption, each calling `click` (when given) with
// itself. The entries it had are kept, as far as there are captions, so that one a caller
// holds stays valid; the rest are removed. Only the entry at `checked` (when in range) carries
// the check mark.
void FillMenu(model::PanelContext& form, ui::TMenuItem& menu,
              const std::vector<std::wstring>& captions, int checked,
              const std::function<void(ui::TMenuItem&)>& click);

// One entry per language folder (in directory list order) captioned with its display name
// from MultiLanguageFolderMap; ListBoxLanguageMap holds the folder names in the same order.
// The entry of the current language is checked, else the first. Returns the count.
int BuildLanguageMenu(model::PanelContext& form);
// One entry per skin folder captioned with its name; the current skin's entry is checked,
// else the first. Returns the count.
int BuildSkinMenu(model::PanelContext& form);

// The chosen language (the folder of the first entry with the chosen caption) is read and
// applied, the page shown again and the choice stored in the per-user configuration.
void LanguageMenuClick(model::PanelContext& form, ui::TMenuItem& item);
// The chosen skin (the caption without accelerator marks) is read and applied with the
// captions, the page, the knobs and the speakers, and the choice stored.
void SkinMenuClick(model::PanelContext& form, ui::TMenuItem& item);

// DefaultLanguage and DefaultSkin into the per-user AudioConfig.cfg, when that file exists.
void StoreUserChoice(model::PanelContext& form);

}  // namespace panel::shell
