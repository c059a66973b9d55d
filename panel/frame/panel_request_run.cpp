/*
 * Carries out a command-line request inside the panel that received it, and moves requests between
 * instances. The second instance makes the profile path absolute with WithFullProfilePath and
 * sends the encoded bytes with HandOver. The running panel decodes them in ReceiveRequest and
 * passes them to CarryOut, which presses the same buttons a user would.
 */
#include "panel/frame/panel_request_run.h"

#include "panel/commands/request_record.h"
#include "panel/frame/main_form.h"
#include "panel/frame/panel_keys.h"
#include "panel/main_window.h"
#include "panel/shell/pages.h"
#include "panel/shell/press_dispatch.h"
#include "panel/sound/profiles.h"
#include "panel/sound/sound_actions.h"

namespace panel::frame {
namespace {

void PressTagged(TAudioMainForm& form, int tag) {
    // A tag that no picture carries does nothing.
    if (ui::TImage* image = shell::FindTaggedImage(form, tag)) form.PressControl(*image);
}

}  // namespace

void CarryOut(TAudioMainForm& form, const commands::PanelRequest& request) {
    if (request.profile) {
        // An unreadable profile stops the whole request, so any preset or effect in it is not
        // applied either.
        if (!form.Api().files.ReadAll(*request.profile).ok()) {
            (void)form.GetBackend().ShowMessageBox(
                &form, L"The sound profile \"" + *request.profile + L"\" cannot be read.",
                form.App().Title(), ui::mb::kOk | ui::mb::kIconError);
            return;
        }
        // Without the device the profile is skipped silently, but the preset and effect below are
        // still pressed.
        if (sound::DeviceOpens(form)) {
            sound::ReadProfile(form, *request.profile);
            form.State().CurrentProfile = *request.profile;
        }
    }
    // Preset 1 maps to kFirstPreset; effects are mapped the same way.
    if (request.preset) PressTagged(form, tags::kFirstPreset + *request.preset - 1);
    if (request.effect) PressTagged(form, tags::kFirstEffect + *request.effect - 1);
    // A button of a page not shown shows its pictures when pressed: the page stays as it was.
    shell::ShowPage(form, form.State().CurrentPage);
    // This brings the pressed states up to date with the new preset, effect and profile.
    RefreshAccessibility(form);
}

void ReceiveRequest(TAudioMainForm& form, ui::Message& message) {
    // The result starts at 0, so any early return refuses the message.
    message.result = 0;
    const auto* record = reinterpret_cast<const ui::CopyData*>(message.lParam);
    if (record == nullptr || record->id != commands::kRequestCopyDataId) return;
    const auto request =
        commands::DecodeRequest(static_cast<const std::uint8_t*>(record->data), record->size);
    if (!request) return;
    // The result is 1 as soon as the record decodes, even if CarryOut then rejects the profile.
    message.result = 1;
    CarryOut(form, *request);
}

commands::PanelRequest WithFullProfilePath(platform::Environment& environment,
                                           commands::PanelRequest request) {
    // The request arrives as a copy, and only its profile path changes.
    if (request.profile) request.profile = environment.FullPath(*request.profile);
    return request;
}

bool HandOver(ui::Backend& backend, std::uintptr_t firstWindow,
              const commands::PanelRequest& request) {
    return backend.SendCopyData(firstWindow, commands::kRequestCopyDataId,
                                commands::EncodeRequest(request));
}

}  // namespace panel::frame
