/*
 * Tests ParseRegionData on byte images built by RegionFile. Each image has eight little-endian
 * 32-bit header fields: header size, type, rectangle count, rectangle bytes and the bounds
 * 0,0,800,500. Four fields per rectangle follow the header.
 */
#include <gtest/gtest.h>

#include "ui/region.h"

namespace ui {
namespace {

// Appends v as four bytes, lowest first; the cast to unsigned lets negative values shift without
// sign extension.
void Put(platform::Bytes& d, std::int32_t v) {
    for (int i = 0; i < 4; ++i)
        d.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
}

// The count is passed apart from the rectangles so a header can claim more rectangles than the
// data holds.
platform::Bytes RegionFile(const std::vector<Rect>& rects, std::int32_t count) {
    platform::Bytes d;
    for (std::int32_t v :
         {32, 1, count, static_cast<std::int32_t>(rects.size() * 16), 0, 0, 800, 500})
        Put(d, v);
    for (const Rect& r : rects) {
        for (std::int32_t v : {r.left, r.top, r.right, r.bottom})
            Put(d, v);
    }
    return d;
}

TEST(RegionData, ParsesHeaderAndRectangles) {
    const auto region = ParseRegionData(RegionFile({{0, 10, 800, 490}, {10, 0, 790, 500}}, 2));
    ASSERT_TRUE(region.has_value());
    EXPECT_EQ(region->bounds, (Rect{0, 0, 800, 500}));
    ASSERT_EQ(region->rects.size(), 2u);
    EXPECT_EQ(region->rects[1], (Rect{10, 0, 790, 500}));
    EXPECT_TRUE(region->Contains({0, 10}));
    EXPECT_FALSE(region->Contains({0, 0}));  // the cut corner
}

TEST(RegionData, RefusesShortOrForeignData) {
    EXPECT_FALSE(ParseRegionData(RegionFile({{0, 0, 1, 1}}, 2)));  // count larger than the data
    platform::Bytes bad = RegionFile({}, 0);
    bad[4] = 2;  // not the rectangle type
    EXPECT_FALSE(ParseRegionData(bad));
    // 31 zero bytes are one short of the 32-byte header.
    EXPECT_FALSE(ParseRegionData(platform::Bytes(31, 0)));
}

}  // namespace
}  // namespace ui
