// The main window's fixed facts that every part of the panel reads: the Tag of each control
// (images and labels with the same Tag form one button) and the fixed range of the 3D knobs.
#pragma once

namespace panel::tags {

inline constexpr int kClose = 0;
inline constexpr int kMinimize = 1;
inline constexpr int kSave = 2;   // Menu1
inline constexpr int kLoad = 3;   // Menu2
inline constexpr int kAbout = 4;  // Menu3
inline constexpr int kEqReset = 5;
inline constexpr int kThreeDReset = 6;
inline constexpr int kEqEnable = 7;
inline constexpr int kThreeDEnable = 8;
inline constexpr int kFirstPreset = 9;  // S1 .. S4: 9 .. 12
inline constexpr int kLastPreset = 12;
inline constexpr int kFbm = 13;
inline constexpr int kAlphaLink = 14;
inline constexpr int kBetaLink = 15;
inline constexpr int kFirstEffect = 16;  // effects 1 .. 5: 16 .. 20
inline constexpr int kLastEffect = 20;
inline constexpr int kMicBoost = 21;
inline constexpr int kMicMute = 22;
inline constexpr int kPageEqButton = 23;  // page buttons: 23 .. 27
inline constexpr int kPage3DButton = 24;
inline constexpr int kPageEffectButton = 25;
inline constexpr int kPageMicButton = 26;
inline constexpr int kPageVirtual7ch1Button = 27;
inline constexpr int kSync = 28;
inline constexpr int kFirstBand = 29;  // EQ knobs and value labels, 60 .. 12000 Hz: 29 .. 33
inline constexpr int kLastBand = 33;
inline constexpr int kFirstThreeD = 34;  // 3D knobs and value labels: 34 .. 37
inline constexpr int kLastThreeD = 37;
inline constexpr int kMicKnob = 38;
inline constexpr int kFirstSpeaker = 39;  // speakers L, R, C, SUB, LS, RS, LB, RB: 39 .. 46
inline constexpr int kLastSpeaker = 46;
inline constexpr int kVirtualEnable = 47;
inline constexpr int kVirtualReset = 48;
inline constexpr int kRotateCW = 49;
inline constexpr int kRotateCCW = 50;
inline constexpr int kLed = 51;
inline constexpr int kNarrow = 52;
inline constexpr int kEnlarge = 53;
inline constexpr int kDeviceIn = 54;
inline constexpr int kDeviceOut = 55;
// A bar carries its knob's Tag plus 100 (129 .. 133, 138); a lower bar its knob's Tag plus 200.
inline constexpr int kBarOffset = 100;
inline constexpr int kLowerBarOffset = 200;

}  // namespace panel::tags

namespace panel {

// The 3D knobs move over the EQ travel from a fixed top and are held to a fixed range.
inline constexpr int k3DKnobTop = 105;
inline constexpr int k3DKnobBottom = 225;

}  // namespace panel
