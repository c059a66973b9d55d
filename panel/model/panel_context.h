// What the sound model and the window shell work on: the panel's state, its ports, the main
// window's designed components, how a state is shown, and the events one part raises for the
// main window to route. The main window implements it; neither part knows the other.
#pragma once

#include <string>

#include "panel/model/panel_state.h"
#include "platform/platform.h"
#include "ui/ui.h"

namespace panel::model {

class Appearance;

class PanelContext {
  public:
    virtual ~PanelContext() = default;

    virtual MainFormState& State() = 0;
    virtual const MainFormState& State() const = 0;
    virtual platform::Platform& Api() = 0;
    // The main window: its components by name or by creation order, its place and shape.
    virtual ui::TForm& MainWindow() = 0;
    virtual const ui::TForm& MainWindow() const = 0;
    // How the sound controls show a state on the window.
    virtual Appearance& Look() const = 0;

    // Shell events for the sound model: a setting's press by Tag (toggles, presets, link
    // modes, effects, the stage's buttons), Save and Load, the RESET clicks by Tag, and a new
    // skin the knobs and speakers are fitted to.
    virtual void SettingPressed(int tag) = 0;
    virtual void SaveClicked() = 0;
    virtual void LoadClicked() = 0;
    virtual void ResetClicked(int tag) = 0;
    virtual void SkinChanged() = 0;
    // For the sound model: `page` shown again after a change of settings it shows or hides.
    virtual void ShowPage(int page) = 0;
};

// Type-checked lookup of a designed component of the main window by name; none when missing
// or of another kind.
template <class T>
T* Find(const PanelContext& panel, const std::wstring& name) {
    return dynamic_cast<T*>(panel.MainWindow().FindComponent(name));
}

// The last component of the main window, by creation order, whose class is exactly
// `className` and whose Tag is `tag`; none when there is no such control.
template <class T>
T* FindTagged(PanelContext& panel, int tag, const wchar_t* className) {
    ui::TForm& window = panel.MainWindow();
    for (std::size_t i = window.ComponentCount(); i-- > 0;) {
        ui::TComponent& c = window.Component(i);
        if (c.Tag() == tag && c.ClassName() == className) return dynamic_cast<T*>(&c);
    }
    return nullptr;
}

}  // namespace panel::model
