// The geometry of the virtual 7.1 stage: a speaker's angle, distance and level from its
// picture's position, the default layout and where a kept record places a picture.
#pragma once

#include <array>

#include "ui/geometry.h"

namespace panel::geometry {

inline constexpr int kSpeakerCount = 8;
// One animation step: one degree, as 3.14159 / 180.
inline constexpr double kDegreeStep = 0.017453277777777776;

// The speakers in block order, with their pictures' names.
enum Speaker { kL, kR, kC, kSUB, kLS, kRS, kLB, kRB };
extern const std::array<const wchar_t*, kSpeakerCount> kSpeakerImages;

struct SpeakerParameters {
    float angle = 0;      // radians, counter-clockwise from the positive x axis, y up
    double distance = 0;  // pixels
    float level = 0;      // 10^(0.05 x (36 - 0.4 x distance))
};

// The parameters of a speaker whose picture stands dx, dy pixels (screen axes) from the
// centre. A speaker exactly on the centre has no direction: it gets angle 0, distance 0 and
// level 0, so that it is silent rather than at the loudest level.
SpeakerParameters SpeakerFromOffset(int dx, int dy);

// Default layout positions (Left, Top) of the eight speakers in block order for the stage
// centre (cx, cy) and radius, each within the window coordinates (-32768..32767).
std::array<ui::Point, kSpeakerCount> DefaultLayout(int cx, int cy, int radius);

// Where a kept record places its picture: trunc(cx + cos(angle) x distance),
// trunc(cy - sin(angle) x distance), each brought into the window coordinates.
ui::Point SpeakerPoint(int cx, int cy, float angle, double distance);

}  // namespace panel::geometry
