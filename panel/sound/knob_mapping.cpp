/*
 * Converts between knob pixel positions and chip values for EQ bands, 3D coefficients and
 * microphone percentages. All of it uses integer arithmetic on a 2048 scale or on 15 or 100 steps.
 */
#include "panel/sound/knob_mapping.h"

namespace panel::sound {

namespace {

constexpr int kScale = 2048;
constexpr int kFlat = 1024;

// The linear scale value behind a band code.
int LinearFromCode(int code) {
    // This undoes the threefold stretch of the upper half. Code 4095 gives (4095 - 1023) / 3 +
    // 1024 = 2048.
    return code <= kFlat ? code : (code - (kFlat - 1)) / 3 + kFlat;
}

}  // namespace

std::uint16_t BandCodeFromOffset(int offset, int travel) {
    // A travel of zero or less returns flat, which also avoids dividing by it.
    if (travel <= 0) return kFlat;
    const int v = offset * kScale / travel;
    auto code = static_cast<std::uint16_t>(kScale - v);
    // Above flat the step is tripled. Scale 2048 becomes (1024 × 3) + 1023 = 4095.
    if (code > kFlat) code = static_cast<std::uint16_t>((code - kFlat) * 3 + (kFlat - 1));
    return code;
}

int OffsetFromBandCode(std::uint16_t code, int travel) {
    return travel - LinearFromCode(code) * travel / kScale;
}

int StoredOffsetFromBandCode(int code, int travel) {
    return (kScale - LinearFromCode(code)) * travel / kScale;
}

int ThreeDValueFromTop(int top, int travel) {
    // A zero or negative travel gives the top value, 15, instead of dividing.
    if (travel <= 0) return 15;
    return 15 - (top - k3DKnobTop) * 15 / travel;
}

int ThreeDTopFromValue(int value, int travel) {
    return travel - value * travel / 15 + k3DKnobTop;
}

int MicPercentFromTop(int top, int micTop, int micTravel) {
    // A zero or negative travel gives 0 percent.
    if (micTravel <= 0) return 0;
    return (micTop + micTravel - top) * 100 / micTravel;
}

int MicTopFromPercent(unsigned percent, int micTop, int micTravel) {
    return micTravel + micTop - static_cast<int>(percent) * micTravel / 100;
}

}  // namespace panel::sound
