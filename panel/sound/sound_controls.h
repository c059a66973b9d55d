// Names of the sound controls of the main window, in band and Tag order.
#pragma once

#include <array>

namespace panel::sound {

// EQ knobs (Tags 29..33), their lower bars (229..233) and value labels, 60 .. 12000 Hz.
inline constexpr std::array<const wchar_t*, 5> kBandKnobs = {
    L"EQ60HzSliderImage", L"EQ300HzSliderImage", L"EQ1200HzSliderImage", L"EQ3600HzSliderImage",
    L"EQ12000HzSliderImage"};
inline constexpr std::array<const wchar_t*, 5> kBandBars = {
    L"EQ60HzBarDownImage", L"EQ300HzBarDownImage", L"EQ1200HzBarDownImage", L"EQ3600HzBarDownImage",
    L"EQ12000HzBarDownImage"};
inline constexpr std::array<const wchar_t*, 5> kBandLabels = {
    L"EQ60HzValueLabel", L"EQ300HzValueLabel", L"EQ1200HzValueLabel", L"EQ3600HzValueLabel",
    L"EQ12000HzValueLabel"};

// 3D knobs (Tags 34..37) and their value labels: left beta, left alpha, right beta, right alpha.
inline constexpr std::array<const wchar_t*, 4> kThreeDKnobs = {
    L"D3LBetaSliderImage", L"D3LAlphaSliderImage", L"D3RBetaSliderImage", L"D3RAlphaSliderImage"};
inline constexpr std::array<const wchar_t*, 4> kThreeDLabels = {
    L"D3LBetaValueLabel", L"D3LAlphaValueLabel", L"D3RBetaValueLabel", L"D3RAlphaValueLabel"};

// Preset buttons S1..S4 (Tags 9..12) with their pictures and captions.
inline constexpr std::array<const wchar_t*, 4> kPresetImages = {L"EQS1Image", L"EQS2Image",
                                                                L"EQS3Image", L"EQS4Image"};
inline constexpr std::array<const wchar_t*, 4> kPresetLabels = {L"EQS1Label", L"EQS2Label",
                                                                L"EQS3Label", L"EQS4Label"};

}  // namespace panel::sound
