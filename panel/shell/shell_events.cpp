/*
 * Walks every component of the main window once and attaches handlers by Tag. Pictures with a
 * button Tag, and the close picture whatever its Tag, get press and release handlers. Captions
 * with a button Tag get either a page handler on press alone or the same press-and-release pair as
 * pictures. The RESET picture and caption pairs are bound to clicks instead, and the bee switch is
 * wired last. Every handler captures the context pointer and its own control, so both must outlive
 * the window's events.
 */
#include "panel/shell/shell_events.h"

#include "panel/main_window.h"
#include "panel/model/panel_context.h"
#include "panel/shell/bee_switch.h"
#include "panel/shell/page_controls.h"
#include "panel/shell/pages.h"
#include "panel/shell/press_dispatch.h"

namespace panel::shell {
namespace {

// Tags of the pictures and captions that act on a press (the knobs, bars and speakers are
// dragged instead; the device indicators do nothing).
bool ButtonTag(int tag) {
    // Both ranges are inclusive at both ends.
    return (tag >= tags::kMinimize && tag <= tags::kSync) ||
           (tag >= tags::kVirtualEnable && tag <= tags::kEnlarge);
}

bool BeepRunning(model::PanelContext& form) {
    auto* bee = model::Find<ui::TCheckBox>(form, L"BeeCheckBox");
    return bee != nullptr && bee->Checked();
}

}  // namespace

void WireShellEvents(model::PanelContext& form) {
    model::PanelContext* f = &form;
    ui::TForm& window = form.MainWindow();
    const ui::TImage* closeImage = model::Find<ui::TImage>(form, L"CloseImage");
    for (std::size_t i = 0; i < window.ComponentCount(); ++i) {
        ui::TComponent& c = window.Component(i);
        auto* image = dynamic_cast<ui::TImage*>(&c);
        // The close picture is matched by identity rather than by Tag, so it acts on a press even
        // when its Tag lies outside both button ranges.
        if (image != nullptr && (ButtonTag(c.Tag()) || image == closeImage)) {
            image->OnMouseDown = [f, image](ui::TComponent&, ui::MouseButton, unsigned, int, int) {
                OnImageMouseDown(*f, *image);
            };
            image->OnMouseUp = [f, image](ui::TComponent&, ui::MouseButton, unsigned, int, int) {
                OnImageMouseUp(*f, *image);
            };
        }
        auto* label = dynamic_cast<ui::TLabel*>(&c);
        if (label == nullptr || !ButtonTag(c.Tag())) continue;
        // A page caption switches pages on press only and gets no release handler. The continue
        // keeps the general caption handlers below from overwriting it.
        if (PageButtonOfTag(c.Tag()) != nullptr) {
            label->OnMouseDown = [f, label](ui::TComponent&, ui::MouseButton, unsigned, int, int) {
                OnLabelPageMouseDown(*f, label->Tag());
            };
            continue;
        }
        label->OnMouseDown = [f, label](ui::TComponent&, ui::MouseButton, unsigned, int, int) {
            OnLabelMouseDown(*f, *label);
        };
        label->OnMouseUp = [f, label](ui::TComponent&, ui::MouseButton, unsigned, int, int) {
            OnLabelMouseUp(*f, *label);
        };
    }
    // The RESET buttons act on a click, the speaker layout's only while no test beep runs.
    for (const wchar_t* name : {L"EQResetImage", L"EQResetLabel"}) {
        if (auto* c = model::Find<ui::TControl>(form, name))
            c->OnClick = [f](ui::TComponent&) { f->ResetClicked(tags::kEqReset); };
    }
    for (const wchar_t* name : {L"D3ResetImage", L"D3ResetLabel"}) {
        if (auto* c = model::Find<ui::TControl>(form, name))
            c->OnClick = [f](ui::TComponent&) { f->ResetClicked(tags::kThreeDReset); };
    }
    for (const wchar_t* name : {L"VirtualResetImage", L"VirtualResetLabel"}) {
        if (auto* c = model::Find<ui::TControl>(form, name))
            c->OnClick = [f](ui::TComponent&) {
                // The beep checkbox is read when the click happens, not when the handler is wired,
                // so the check follows the checkbox as it changes.
                if (!BeepRunning(*f)) f->ResetClicked(tags::kVirtualReset);
            };
    }
    WireBeeSwitch(form);
}

}  // namespace panel::shell
