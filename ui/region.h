// Window outlines in the Windows region-data layout (RGNDATA with rectangles).
#pragma once

#include <optional>
#include <vector>

#include "platform/types.h"
#include "ui/geometry.h"

namespace ui {

struct RegionData {
    Rect bounds;
    std::vector<Rect> rects;

    bool Contains(Point p) const;
};

// Header (size 32, type 1, count, buffer size, bounds) and the rectangles, little-endian.
// Nothing when the data is shorter than its header or its rectangle count says. Every side is
// bounded to window coordinates (foundation/read_bounds.h).
std::optional<RegionData> ParseRegionData(const platform::Bytes& data);

}  // namespace ui
