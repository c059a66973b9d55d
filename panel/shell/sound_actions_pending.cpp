// Stand-ins for the sound features' press actions while they are not linked into the panel:
// a press changes nothing. The build links the sound features' own library in their place.
#include "panel/sound/sound_actions.h"

namespace ui {
class TImage;
}

namespace panel::sound {

void ToggleSetting(TAudioMainForm&, int) {}
void SelectPreset(TAudioMainForm&, int) {}
void AdvanceLinkMode(TAudioMainForm&, int) {}
void SelectEffect(TAudioMainForm&, int) {}
void ResetEq(TAudioMainForm&) {}
void ResetThreeD(TAudioMainForm&) {}
void ToggleStage(TAudioMainForm&, int) {}
void ResetSpeakerLayout(TAudioMainForm&) {}
void SaveProfileAs(TAudioMainForm&) {}
void LoadProfileFrom(TAudioMainForm&) {}
void ShowPreset(TAudioMainForm&, int) {}
void PlaceSpeaker(TAudioMainForm&, ui::TImage&, float, double) {}

}  // namespace panel::sound
