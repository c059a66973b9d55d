// The window shell's part of the start-up: the tray menus, the language, the window's shape
// and the skin, in the order the start-up runs them.
#pragma once

namespace panel::model {
class PanelContext;
}

namespace panel::shell {

// LanguageName and SkinName from the per-user configuration copy (both stay empty without
// it); OldVersion from the program copy.
void ReadStartChoices(model::PanelContext& form);

// The language and skin menus (LanguageCount, SkinCount), the language read and applied,
// with RegionCut (strict: a missing or bad value raises ui::Error) not 0 the window outline,
// the skin read and applied, the captions applied again.
void StartAppearance(model::PanelContext& form);

}  // namespace panel::shell
