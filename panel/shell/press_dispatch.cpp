/*
 * Routes presses and releases on tagged pictures and captions. A press first passes the device
 * gate, then is matched against the two-state buttons, the page buttons and the virtual reset
 * button. Any other Tag goes to the window's setting handler. A release restores the released
 * picture and colour and runs Save, Load or About. Captions forward to the picture carrying the
 * same Tag.
 */
#include "panel/shell/press_dispatch.h"

#include <string>

#include "panel/main_window.h"
#include "panel/model/panel_context.h"
#include "panel/shell/about_window.h"
#include "panel/shell/appearance.h"
#include "panel/shell/page_controls.h"
#include "panel/shell/pages.h"

namespace panel::shell {
namespace {

// The buttons with a pressed and a released picture (Close .. 3D RESET).
struct Button {
    int tag;
    const wchar_t* down;
    const wchar_t* up;
};
// Searched in order by ButtonOf; a Tag that is not listed is not a two-state button.
constexpr Button kButtons[] = {
    {tags::kClose, L"CloseImageDown", L"CloseImageUp"},
    {tags::kMinimize, L"MinimizeImageDown", L"MinimizeImageUp"},
    {tags::kSave, L"Menu1ImageDown", L"Menu1ImageUp"},
    {tags::kLoad, L"Menu2ImageDown", L"Menu2ImageUp"},
    {tags::kAbout, L"Menu3ImageDown", L"Menu3ImageUp"},
    {tags::kEqReset, L"EQResetImageDown", L"EQResetImageUp"},
    {tags::kThreeDReset, L"D3ResetImageDown", L"D3ResetImageUp"},
};

const Button* ButtonOf(int tag) {
    for (const Button& b : kButtons) {
        if (b.tag == tag) return &b;
    }
    return nullptr;
}

// The caption of the button: pressed (selected) or released (normal) colour.
void ShowButtonCaption(model::PanelContext& form, int tag, bool pressed) {
    // Tags without a caption label are silently skipped.
    if (ui::TLabel* label = FindTaggedLabel(form, tag)) ShowCaptionColour(form, *label, pressed);
}

bool BeepRunning(model::PanelContext& form) {
    auto* bee = model::Find<ui::TCheckBox>(form, L"BeeCheckBox");
    // A missing check box counts as no beep running.
    return bee != nullptr && bee->Checked();
}

}  // namespace

ui::TImage* FindTaggedImage(model::PanelContext& form, int tag) {
    return model::FindTagged<ui::TImage>(form, tag, L"TImage");
}

ui::TLabel* FindTaggedLabel(model::PanelContext& form, int tag) {
    return model::FindTagged<ui::TLabel>(form, tag, L"TLabel");
}

bool PressNeedsDevice(int tag) {
    switch (tag) {
        case tags::kAbout:
        case tags::kAlphaLink:
        case tags::kBetaLink:
        case tags::kSync:
        case tags::kFirstBand:
        case tags::kRotateCW:
        case tags::kRotateCCW:
            return false;
        default:
            // Outside the listed exceptions, only Tags above kMinimize need a device, so Close,
            // Minimize and lower Tags always act.
            return tag > tags::kMinimize;
    }
}

void OnImageMouseDown(model::PanelContext& form, ui::TImage& image) {
    const int tag = image.Tag();
    if (PressNeedsDevice(tag) && form.State().DeviceActive == 0) {
        ShowWarning(form);
        return;
    }
    if (const Button* button = ButtonOf(tag)) {
        // The pressed picture appears only when the skin provides it; only Tags from kSave up have
        // their caption recoloured.
        if (SkinPictureGiven(form, button->down)) ShowSkinPicture(form, image, button->down);
        if (tag >= tags::kSave) ShowButtonCaption(form, tag, true);
        return;
    }
    if (const PageButton* page = PageButtonOfTag(tag)) {
        // The 3D page button has no pictures and ignores presses.
        if (page->upKey.empty()) return;  // the 3D page is not offered
        HighlightPageButton(form, page->index);
        // OnLabelPageMouseDown repeats the device gate and the highlight, then switches the page.
        OnLabelPageMouseDown(form, tag);
        return;
    }
    if (tag == tags::kVirtualReset) {
        // The reset button ignores presses and releases while the beep check box is checked.
        if (BeepRunning(form)) return;
        if (SkinPictureGiven(form, L"VirtualResetDownImage"))
            ShowSkinPicture(form, image, L"VirtualResetDownImage");
        ShowButtonCaption(form, tag, true);
        return;
    }
    // Every other Tag is handled by the window as a setting press.
    form.SettingPressed(tag);
}

void OnImageMouseUp(model::PanelContext& form, ui::TImage& image) {
    const int tag = image.Tag();
    if (tag == tags::kVirtualReset) {
        if (BeepRunning(form)) return;
        ShowSkinPicture(form, image, L"VirtualResetUpImage");
        ShowButtonCaption(form, tag, false);
        return;
    }
    const Button* button = ButtonOf(tag);
    if (button == nullptr) return;
    // The released picture is applied without the Given check used on press.
    ShowSkinPicture(form, image, button->up);
    // Save and Load act on release, after the released picture is restored.
    if (tag == tags::kSave) form.SaveClicked();
    if (tag == tags::kLoad) form.LoadClicked();
    if (tag >= tags::kSave) ShowButtonCaption(form, tag, false);
    // About is not gated on press, but its window opens only when DeviceActive is exactly 1.
    if (tag == tags::kAbout && form.State().DeviceActive == 1) ShowAbout(form);
}

void OnLabelMouseDown(model::PanelContext& form, ui::TLabel& label) {
    // A caption whose Tag has no picture is ignored.
    if (ui::TImage* image = FindTaggedImage(form, label.Tag())) OnImageMouseDown(form, *image);
}

void OnLabelMouseUp(model::PanelContext& form, ui::TLabel& label) {
    if (ui::TImage* image = FindTaggedImage(form, label.Tag())) OnImageMouseUp(form, *image);
}

}  // namespace panel::shell
