#include "panel/geometry/speaker_math.h"

#include <cmath>

#include "foundation/read_bounds.h"

namespace panel::geometry {

const std::array<const wchar_t*, kSpeakerCount> kSpeakerImages = {
    L"VirtualLImage",  L"VirtualRImage",  L"VirtualCImage",  L"VirtualSUBImage",
    L"VirtualLSImage", L"VirtualRSImage", L"VirtualLBImage", L"VirtualRBImage"};

namespace {

constexpr double kPi = 3.14159;
constexpr double kTwoPi = 6.28318;

// A computed position truncated to a window coordinate; a point beyond (a stage centre far off,
// a distance scaled far out) stops at the edge of the range.
int WindowCoordinate(double value) {
    using foundation::bounds::kCoordinateMax;
    using foundation::bounds::kCoordinateMin;
    if (!(value > kCoordinateMin)) return kCoordinateMin;
    if (value > kCoordinateMax) return kCoordinateMax;
    return static_cast<int>(value);
}

}  // namespace

SpeakerParameters SpeakerFromOffset(int dx, int dy) {
    SpeakerParameters p;
    if (dx == 0 && dy == 0) return p;
    // Negated as integers, so that a speaker level with the centre gets +0, never -0.
    auto atan2 = [](int y, int x) { return std::atan2(double(y), double(x)); };
    double angle = 0;
    if (dy > 0)
        angle = dx < 0 ? atan2(dy, -dx) + kPi : kTwoPi - atan2(dy, dx);
    else
        angle = dx < 0 ? kPi - atan2(-dy, -dx) : atan2(-dy, dx);
    p.angle = static_cast<float>(angle);
    const double x = dx;
    const double y = dy;
    p.distance = std::sqrt(x * x + y * y);
    const float decibels = static_cast<float>(36.0 - 0.4 * p.distance);
    p.level = static_cast<float>(std::pow(10.0, 0.05 * static_cast<double>(decibels)));
    return p;
}

std::array<ui::Point, kSpeakerCount> DefaultLayout(int cx, int cy, int radius) {
    const int h = radius / 2;
    const double r = h * 1.6;
    auto at = [&](double angle) {
        return ui::Point{WindowCoordinate(cx + std::cos(angle) * r),
                         WindowCoordinate(cy - std::sin(angle) * r)};
    };
    std::array<ui::Point, kSpeakerCount> layout{};
    layout[kC] = {cx, WindowCoordinate(cy - r)};
    layout[kSUB] = {cx, WindowCoordinate(double(cy) - h)};
    layout[kLS] = {WindowCoordinate(cx - r), cy};
    layout[kRS] = {WindowCoordinate(cx + r), cy};
    layout[kL] = at(2.3561925);
    layout[kR] = at(0.7853975);
    layout[kLB] = at(3.9269875);
    layout[kRB] = at(5.4977825);
    return layout;
}

ui::Point SpeakerPoint(int cx, int cy, float angle, double distance) {
    const double a = angle;  // sine and cosine in double precision
    return {WindowCoordinate(cx + std::cos(a) * distance),
            WindowCoordinate(cy - std::sin(a) * distance)};
}

}  // namespace panel::geometry
