/*
 * Checks which control ControlAtPos finds under a client point. Later-created pictures lie over
 * earlier ones, and right edges are exclusive. As these tests use them, the three flags admit
 * disabled controls, windowed controls, and controls nested inside windowed ones.
 */
#include "ui/tests/fixture.h"

namespace ui {
namespace {

using testing::UiTest;

class HitTest : public UiTest {};

TEST_F(HitTest, TheLastCreatedPictureLiesOnTop) {
    auto& form = ShowForm();
    auto& back = AddImage(form, L"Back", {0, 0, 800, 500});
    auto& knob = AddImage(form, L"Knob", {100, 100, 120, 120});
    EXPECT_EQ(form.ControlAtPos({110, 110}, true), &knob);
    EXPECT_EQ(form.ControlAtPos({99, 110}, true), &back);
    // Knob spans 100 to 120, so x = 120 is already outside it.
    EXPECT_EQ(form.ControlAtPos({120, 110}, true), &back);  // right edge is outside
    // 800 is past the form's 800-wide client area, so nothing is found.
    EXPECT_EQ(form.ControlAtPos({800, 10}, true), nullptr);
}

TEST_F(HitTest, DisabledPicturesCountOnlyWhenAllowedHiddenOnesNever) {
    auto& form = ShowForm();
    auto& back = AddImage(form, L"Back", {0, 0, 800, 500});
    auto& disabled = AddImage(form, L"Disabled", {10, 10, 50, 50});
    auto& hidden = AddImage(form, L"Hidden", {10, 10, 50, 50});
    disabled.SetEnabled(false);
    hidden.SetVisible(false);
    // Hidden was created last and overlaps Disabled, yet it is skipped because it is not visible.
    EXPECT_EQ(form.ControlAtPos({20, 20}, true), &disabled);
    EXPECT_EQ(form.ControlAtPos({20, 20}, false), &back);
}

TEST_F(HitTest, WindowedControlsAreLeftOutButTheirChildrenFoundAtAllLevels) {
    auto& form = ShowForm();
    auto& back = AddImage(form, L"Back", {0, 0, 800, 500});
    auto& box = form.Add<TCheckBox>(L"Box");
    box.SetBounds(300, 300, 100, 20);
    auto& book = form.Add<TNotebook>(L"Book", std::vector<std::wstring>{L"One", L"Two"});
    book.SetBounds(400, 0, 200, 200);
    auto& inner = form.Add<TLabel>(L"Inner");
    inner.SetParent(&book.Page(0));
    inner.SetAutoSize(false);
    inner.SetBounds(10, 10, 50, 20);

    EXPECT_EQ(form.ControlAtPos({310, 305}, true), &back);       // not the check box
    EXPECT_EQ(form.ControlAtPos({310, 305}, true, true), &box);  // when allowed
    // 415,15 is 15,15 inside the notebook at 400,0, which lands in Inner, which spans 10,10 to
    // 60,30 on page 0.
    EXPECT_EQ(form.ControlAtPos({415, 15}, true, false, true), &inner);
    EXPECT_EQ(form.ControlAtPos({415, 15}, true, false, false), &back);
    book.SetPageIndex(1);  // the label's page is no longer shown
    EXPECT_EQ(form.ControlAtPos({415, 15}, true, false, true), &back);
}

}  // namespace
}  // namespace ui
