// What a window is asked to repaint: areas joined when they overlap or touch, kept apart
// otherwise, and a moved control asking once for its old and new place.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "ui/repaint_areas.h"
#include "ui/tests/fixture.h"

namespace ui::testing {
namespace {

// Orders areas by left, then top, so a result can be compared without depending on the order Take
// returns them in.
std::vector<Rect> Sorted(std::vector<Rect> areas) {
    std::sort(areas.begin(), areas.end(), [](const Rect& a, const Rect& b) {
        return a.left != b.left ? a.left < b.left : a.top < b.top;
    });
    return areas;
}

TEST(RepaintAreas, OverlappingAreasJoinAndAreasApartStayApart) {
    struct Case {
        const char* what;
        std::vector<Rect> added;
        std::vector<Rect> expected;  // sorted by left, then top
    };
    // In "a join reaching a third" the third area overlaps both others, so all three become
    // {0,0,40,10}. In "a join growing over one added before", {8,8,30,21} first joins {0,0,10,10}
    // into {0,0,30,21}, which then overlaps {20,20,22,22} and grows to {0,0,30,22}. Areas with
    // zero width or height leave nothing.
    const Case cases[] = {
        {"one", {{10, 10, 20, 20}}, {{10, 10, 20, 20}}},
        {"apart", {{10, 10, 20, 20}, {100, 10, 110, 20}}, {{10, 10, 20, 20}, {100, 10, 110, 20}}},
        {"overlapping", {{10, 10, 20, 20}, {15, 12, 30, 25}}, {{10, 10, 30, 25}}},
        {"touching edges", {{10, 10, 20, 20}, {20, 10, 30, 20}}, {{10, 10, 30, 20}}},
        {"one inside another", {{0, 0, 50, 50}, {10, 10, 20, 20}}, {{0, 0, 50, 50}}},
        {"a join reaching a third",
         {{0, 0, 10, 10}, {30, 0, 40, 10}, {5, 0, 32, 2}},
         {{0, 0, 40, 10}}},
        {"a join growing over one added before",
         {{20, 20, 22, 22}, {0, 0, 10, 10}, {8, 8, 30, 21}},
         {{0, 0, 30, 22}}},
        {"empty ones ignored", {{10, 10, 10, 20}, {5, 5, 8, 5}}, {}},
    };
    for (const Case& c : cases) {
        RepaintAreas areas;
        for (const Rect& r : c.added)
            areas.Add(r);
        EXPECT_EQ(Sorted(areas.Take()), c.expected) << c.what;
        EXPECT_TRUE(areas.Empty()) << c.what;
    }
}

class RepaintTest : public UiTest {};

// The cases run in order on the same image. Moving 20x20 from (100,100) to (102,101) overlaps the
// old place, giving one area {100,100,122,121}; the jump then starts from (102,101), far from
// (300,200).
TEST_F(RepaintTest, AMoveAsksOnceForItsOldAndNewPlace) {
    PlainForm& form = ShowForm();
    TImage& image = AddImage(form, L"Moving", {100, 100, 120, 120});
    struct Case {
        const char* what;
        Point to;
        std::vector<Rect> expected;  // sorted by left, then top
    };
    const Case cases[] = {
        {"a small step: one joined area", {102, 101}, {{100, 100, 122, 121}}},
        {"a jump: both places apart", {300, 200}, {{102, 101, 122, 121}, {300, 200, 320, 220}}},
    };
    for (const Case& c : cases) {
        // Counting first makes the check independent of any requests made earlier.
        const std::size_t before = backend.RepaintRequests(form).size();
        image.SetBounds(c.to.x, c.to.y, 20, 20);
        const auto requests = backend.RepaintRequests(form);
        ASSERT_EQ(requests.size(), before + 1) << c.what;
        EXPECT_EQ(Sorted(requests.back()), c.expected) << c.what;
    }
}

// Moving first from left 10 to 12 covers {10,10,32,30}, and hiding second asks for its whole
// place; both arrive together when the batch ends.
TEST_F(RepaintTest, ABatchSendsWhatItCollectedInOneRequest) {
    PlainForm& form = ShowForm();
    TImage& first = AddImage(form, L"First", {10, 10, 30, 30});
    TImage& second = AddImage(form, L"Second", {400, 300, 420, 320});
    const std::size_t before = backend.RepaintRequests(form).size();
    {
        const PaintBatch batch(form);
        first.SetLeft(12);
        second.Hide();
        // While the batch lives nothing is sent.
        EXPECT_EQ(backend.RepaintRequests(form).size(), before);
    }
    // The batch has now been destroyed, which sends exactly one request.
    const auto requests = backend.RepaintRequests(form);
    ASSERT_EQ(requests.size(), before + 1);
    EXPECT_EQ(Sorted(requests.back()), (std::vector<Rect>{{10, 10, 32, 30}, {400, 300, 420, 320}}));
}

}  // namespace
}  // namespace ui::testing
