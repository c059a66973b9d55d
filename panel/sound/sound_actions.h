// What a press on the main window's setting controls does: the entry points the press
// dispatch of the window shell calls by Tag, implemented by the settings model, the speaker
// stage and the profiles of this folder.
#pragma once

namespace panel::model {
class PanelContext;
}

namespace panel::sound {

using model::PanelContext;

// Tags 7 (EQ-EN), 8 (3D-EN), 13 (FBM), 21 (Mic Boost), 22 (Mic Mute), 51 (LED): flips the
// setting, shows its picture and caption colour and applies it.
void ToggleSetting(model::PanelContext& form, int tag);
// Tags 9..12: preset 1..4.
void SelectPreset(model::PanelContext& form, int preset);
// Tags 14 and 15: advances the alpha or the beta link mode.
void AdvanceLinkMode(model::PanelContext& form, int tag);
// Tags 16..20: room effect 1..5.
void SelectEffect(model::PanelContext& form, int effect);
// The RESET buttons of the EQ page (Tag 5) and the 3D page (Tag 6).
void ResetEq(model::PanelContext& form);
void ResetThreeD(model::PanelContext& form);
// Tags 47 (7ch1-EN), 49 (CW), 50 (CCW), 52 (Narrow), 53 (Enlarge): the stage toggles.
void ToggleStage(model::PanelContext& form, int tag);
// Tag 48: the speaker layout back to its start.
void ResetSpeakerLayout(model::PanelContext& form);
// Tags 2 and 3: save the settings to a profile the user names, or load one.
void SaveProfileAs(model::PanelContext& form);
void LoadProfileFrom(model::PanelContext& form);
// What saving or loading a profile asks first: the chip's HID interface opens.
bool DeviceOpens(model::PanelContext& form);

}  // namespace panel::sound
