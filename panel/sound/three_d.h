// The 3D effect: its enable, the FBM switch, the four coefficient knobs with their link
// modes, and the RESET of the 3D page.
#pragma once

#include "panel/sound/sound_display.h"

namespace panel::sound {

enum class ThreeDSide { Left, Right };

// The EQ record's 3D flag from ThreeDEnable; with SyncOn, the 3D-enable write (register 0x129
// bit 4, then the commit). Without SyncOn no report is sent (result 0).
int SetThreeDEnable(model::PanelContext& form);
// FBM into the 3D record and the image, then register 0x18A bit 0. 0, or 1..5 the failing step.
int SetFbm(model::PanelContext& form, int fbm);
// Beta and alpha of one side from its two knobs; with SyncOn written to the chip; packed into
// the image and committed. 0 or the failing step.
int ApplyThreeDSliders(model::PanelContext& form, ThreeDSide side);
// The four value labels from the knob positions ("%d").
void ShowThreeDValues(model::PanelContext& form);
// The knobs placed from the current 3D record, then the value labels.
void ShowThreeDRecord(model::PanelContext& form);
// Tags 14 (alpha) and 15 (beta): the next link mode and its picture.
void AdvanceLinkMode(model::PanelContext& form, int tag);
// After knob `tag` (34..37) moved: its partner of the other channel follows the link mode
// (Dep: the same Top; Inv: 330 - Top; Indep or never chosen: stays).
void FollowLinkedKnob(model::PanelContext& form, int tag);
// RESET of the 3D page: the chip's default coefficients, FBM on; with SyncOn the whole 3D
// record is written.
void ResetThreeDPage(model::PanelContext& form);

}  // namespace panel::sound
