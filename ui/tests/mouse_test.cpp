/*
 * Feeds simulated presses, moves and releases through the backend and checks what reaches the
 * application's message hook, the controls under the cursor and the form. The hook sees each mouse
 * message first and can mark it handled to stop it. A pressed control keeps the mouse until
 * release, and a window region decides which presses reach the form at all.
 */
#include "ui/tests/fixture.h"

namespace ui {
namespace {

using testing::UiTest;

struct Seen {
    std::uint32_t message;
    Point cursor;
    Point client;
};

class MouseTest : public UiTest {};

TEST_F(MouseTest, TheHookSeesPressMoveAndReleaseWithTheCursorPosition) {
    auto& form = ShowForm();
    AddImage(form, L"Back", {0, 0, 800, 500});
    std::vector<Seen> seen;
    app.OnMessage = [&](Message& m, bool&) {
        // The cursor is read from the application at hook time and the client point from the
        // message's lParam; with the form at the screen's top left the two agree.
        seen.push_back({m.message, app.CursorPos(), LParamToPoint(m.lParam)});
    };
    backend.Press({100, 200});
    backend.Move({130, 180});
    backend.Release({140, 170});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].message, msg::kLButtonDown);
    EXPECT_EQ(seen[0].cursor, (Point{100, 200}));
    EXPECT_EQ(seen[1].message, msg::kMouseMove);
    EXPECT_EQ(seen[1].cursor, (Point{130, 180}));
    EXPECT_EQ(seen[2].message, msg::kLButtonUp);
    EXPECT_EQ(seen[2].client, (Point{140, 170}));
}

TEST_F(MouseTest, TheHookThatHandlesAMessageKeepsItFromTheControls) {
    auto& form = ShowForm();
    auto& image = AddImage(form, L"Image", {0, 0, 100, 100});
    int downs = 0;
    image.OnMouseDown = [&](TComponent&, MouseButton, unsigned, int, int) { ++downs; };
    app.OnMessage = [&](Message& m, bool& handled) { handled = m.message == msg::kLButtonDown; };
    backend.Press({10, 10});
    EXPECT_EQ(downs, 0);
    app.OnMessage = nullptr;
    // Releasing first puts the button up again, so the next Press is a fresh press.
    backend.Release({10, 10});
    backend.Press({10, 10});
    EXPECT_EQ(downs, 1);
}

TEST_F(MouseTest, ThePressedControlKeepsTheMouseAndIsClickedOnlyWhenReleasedOverIt) {
    auto& form = ShowForm();
    AddImage(form, L"Back", {0, 0, 800, 500});
    auto& button = AddImage(form, L"Button", {50, 50, 150, 100});
    std::vector<std::wstring> events;
    button.OnMouseDown = [&](TComponent& s, MouseButton, unsigned, int x, int y) {
        events.push_back(s.Name() + L" down " + std::to_wstring(x) + L"," + std::to_wstring(y));
    };
    button.OnMouseUp = [&](TComponent& s, MouseButton, unsigned, int x, int y) {
        events.push_back(s.Name() + L" up " + std::to_wstring(x) + L"," + std::to_wstring(y));
    };
    button.OnClick = [&](TComponent& s) { events.push_back(s.Name() + L" click"); };

    // Button sits at 50,50, so the press at 60,70 reaches it as 10,20.
    backend.Click({60, 70});
    backend.Press({60, 70});
    backend.Release({400, 400});  // dragged off: the release still goes to it, no click
    EXPECT_EQ(events,
              (std::vector<std::wstring>{L"Button down 10,20", L"Button up 10,20", L"Button click",
                                         L"Button down 10,20", L"Button up 350,350"}));
}

TEST_F(MouseTest, TheFormGetsPressesOutsideItsControlsWithTheButton) {
    auto& form = ShowForm();
    std::vector<MouseButton> buttons;
    // Nothing lies under 5,5, so the form's own handler gets the press, with the right button and
    // the left alike.
    form.OnMouseDown = [&](TComponent& s, MouseButton b, unsigned, int, int) {
        EXPECT_EQ(&s, &form);
        buttons.push_back(b);
    };
    backend.Click({5, 5}, MouseButton::Right);
    backend.Click({5, 5}, MouseButton::Left);
    EXPECT_EQ(buttons, (std::vector<MouseButton>{MouseButton::Right, MouseButton::Left}));
}

TEST_F(MouseTest, ARegionCutsPressesOffTheWindow) {
    auto& form = ShowForm();
    int downs = 0;
    form.OnMouseDown = [&](TComponent&, MouseButton, unsigned, int, int) { ++downs; };
    // The region's one rectangle runs from 10,10 to 790,490, so 5,5 falls outside the window and
    // 15,15 inside.
    form.SetRegion(RegionData{{0, 0, 800, 500}, {{10, 10, 790, 490}}});
    backend.Click({5, 5});
    EXPECT_EQ(downs, 0);
    backend.Click({15, 15});
    EXPECT_EQ(downs, 1);
}

TEST_F(MouseTest, ClickingAStandardControlWorksItAndTheHookSeesIt) {
    auto& form = ShowForm();
    auto& box = form.Add<TCheckBox>(L"Box");
    box.SetBounds(10, 10, 100, 20);
    int clicks = 0;
    box.OnClick = [&](TComponent&) { ++clicks; };
    int hooked = 0;
    app.OnMessage = [&](Message&, bool&) { ++hooked; };
    backend.Click({20, 15});
    EXPECT_TRUE(box.Checked());
    EXPECT_EQ(clicks, 1);
    // The hook sees two messages, the press and the release, while the check box toggles and
    // clicks once.
    EXPECT_EQ(hooked, 2);
    box.SetChecked(false);  // setting the state clicks as well
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace ui
