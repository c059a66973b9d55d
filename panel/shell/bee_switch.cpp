/*
 * Draws the test beep's switch from the hidden BeeCheckBox as a skin light picture and a "Bee"
 * label at fixed rectangles. WireBeeSwitch chains a redraw onto the box's existing click handler
 * and sends clicks on the light and caption to the box, so the state lives only in the box.
 * ShowBeeSwitch sets the caption's visibility before drawing, because each drawing copies that
 * visibility onto both parts.
 */
#include "panel/shell/bee_switch.h"

#include "panel/model/panel_context.h"
#include "panel/shell/caption_apply.h"
#include "panel/shell/picture_record.h"

namespace panel::shell {
namespace {

// Below the virtual 7.1 page's buttons, where the shipped skins leave room.
constexpr ui::Rect kLight{604, 432, 614, 442};
// Rectangles are left, top, right, bottom: the light is 10 by 10 pixels, the caption 152 by 17.
constexpr ui::Rect kCaption{620, 428, 772, 445};

void DrawBeeSwitch(model::PanelContext& form) {
    auto* box = model::Find<ui::TCheckBox>(form, L"BeeCheckBox");
    auto* light = model::Find<ui::TImage>(form, L"BeeSwitchImage");
    auto* caption = model::Find<ui::TLabel>(form, L"BeeSwitchLabel");
    if (box == nullptr || light == nullptr || caption == nullptr) return;
    const bool on = box->Checked();
    model::MainFormState& s = form.State();
    // The visibility is read before ApplyCaptionRecord, which shows any caption that has text; it
    // is restored on both parts at the end.
    const bool visible = caption->Visible();
    ApplyPictureRecord(form, s.Skin.Picture(on ? L"DeviceActiveDownImage" : L"DeviceActiveUpImage"),
                       *light);
    light->SetBounds(kLight.left, kLight.top, kLight.right - kLight.left,
                     kLight.bottom - kLight.top);
    model::CaptionRecord record;
    record.entry.text = L"Bee";
    // The fresh record carries only the text, so colour, font and size come from the language's
    // global defaults. An unchecked box gives the normal colour, a checked one the selected
    // colour.
    ApplyCaptionRecord(form, record, *caption, !on);
    caption->SetAutoSize(false);
    caption->SetBounds(kCaption.left, kCaption.top, kCaption.right - kCaption.left,
                       kCaption.bottom - kCaption.top);
    light->SetVisible(visible);
    caption->SetVisible(visible);
}

}  // namespace

void ShowBeeSwitch(model::PanelContext& form, bool visible) {
    if (auto* box = model::Find<ui::TCheckBox>(form, L"BeeCheckBox")) box->Hide();
    if (auto* caption = model::Find<ui::TLabel>(form, L"BeeSwitchLabel"))
        caption->SetVisible(visible);
    DrawBeeSwitch(form);
}

void WireBeeSwitch(model::PanelContext& form) {
    auto* box = model::Find<ui::TCheckBox>(form, L"BeeCheckBox");
    if (box == nullptr) return;
    model::PanelContext* f = &form;
    // The earlier handler runs first, so the box's new state is set before the switch is redrawn.
    box->OnClick = [f, inner = std::move(box->OnClick)](ui::TComponent& sender) {
        if (inner) inner(sender);
        DrawBeeSwitch(*f);
    };
    for (const wchar_t* name : {L"BeeSwitchImage", L"BeeSwitchLabel"}) {
        if (auto* control = model::Find<ui::TControl>(form, name))
            control->OnClick = [box](ui::TComponent&) { box->UserClick(); };
    }
}

}  // namespace panel::shell
