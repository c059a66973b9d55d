/*
 * Parses window outlines in the RGNDATA layout into a bounding rectangle and a list of rectangles,
 * and tests points against them. ParseRegionData checks the 32-byte header and the rectangle count
 * before reading anything.
 */
#include "ui/region.h"

#include <cstdint>

#include "foundation/read_bounds.h"

namespace ui {
namespace {

// The first and last bytes are cast to unsigned first, so the shift by 24 cannot overflow a signed
// int.
std::int32_t Le32(const platform::Bytes& d, std::size_t at) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(d[at]) | (d[at + 1] << 8) |
                                     (d[at + 2] << 16) |
                                     (static_cast<std::uint32_t>(d[at + 3]) << 24));
}

// A rectangle of the file, its sides bounded to window coordinates.
Rect RectAt(const platform::Bytes& d, std::size_t at) {
    using foundation::bounds::Coordinate;
    return {Coordinate(Le32(d, at)), Coordinate(Le32(d, at + 4)), Coordinate(Le32(d, at + 8)),
            Coordinate(Le32(d, at + 12))};
}

}  // namespace

bool RegionData::Contains(Point p) const {
    for (const Rect& r : rects) {
        // A point is inside when any rectangle holds it; bounds is never consulted.
        if (r.Contains(p)) return true;
    }
    return false;
}

std::optional<RegionData> ParseRegionData(const platform::Bytes& data) {
    constexpr std::size_t kHeader = 32;
    if (data.size() < kHeader) return std::nullopt;
    const std::int32_t headerSize = Le32(data, 0), type = Le32(data, 4), count = Le32(data, 8);
    if (headerSize != static_cast<std::int32_t>(kHeader) || type != 1 || count < 0) {
        return std::nullopt;
    }
    // Dividing instead of multiplying count by 16 cannot overflow. With 40 bytes, 8 remain, so
    // count 0 passes and count 1 fails.
    if ((data.size() - kHeader) / 16 < static_cast<std::size_t>(count)) return std::nullopt;
    RegionData region;
    region.bounds = RectAt(data, 16);
    region.rects.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        region.rects.push_back(RectAt(data, kHeader + 16 * static_cast<std::size_t>(i)));
    }
    return region;
}

}  // namespace ui
