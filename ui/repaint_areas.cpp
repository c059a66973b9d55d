#include "ui/repaint_areas.h"

#include <algorithm>
#include <utility>

namespace ui {
namespace {

// Sharing a pixel or an edge: the two repaint as well as one.
bool Touch(const Rect& a, const Rect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

Rect Join(const Rect& a, const Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

}  // namespace

void RepaintAreas::Add(const Rect& area) {
    if (area.Width() <= 0 || area.Height() <= 0) return;
    Rect joined = area;
    // A join may grow into areas that did not touch the new one: repeat until none does.
    for (bool grew = true; grew;) {
        grew = false;
        for (auto it = areas_.begin(); it != areas_.end(); ++it) {
            if (!Touch(*it, joined)) continue;
            joined = Join(*it, joined);
            areas_.erase(it);
            grew = true;
            break;
        }
    }
    areas_.push_back(joined);
}

std::vector<Rect> RepaintAreas::Take() {
    return std::exchange(areas_, {});
}

}  // namespace ui
