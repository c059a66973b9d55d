/*
 * Drives focus and keys through the backend's key presses. Tab and Shift+Tab walk the tab stops.
 * Keys reach the focused control's handler and then the form's, unless the first handler zeroes
 * them. Space and Enter replay a centre click on buttons, toggles and page tabs. Focus, state and
 * value changes are announced to screen readers.
 */
#include <string>
#include <vector>

#include "ui/tests/fixture.h"

namespace ui {
namespace {

using testing::UiTest;

class KeyboardTest : public UiTest {
  protected:
    // Gives the picture a tab stop, a role and an accessible name equal to its component name, so
    // FocusedName and the spoken text can be matched against the same string.
    TImage& Stop(TForm& form, const wchar_t* name, Rect r, AccessibleRole role, int order = 0) {
        TImage& image = AddImage(form, name, r);
        image.SetTabStop(true);
        image.SetTabOrder(order);
        image.SetAccessibleRole(role);
        image.SetAccessibleName(name);
        return image;
    }
    std::wstring FocusedName(const TForm& form) const {
        const TControl* focused = form.FocusedControl();
        return focused ? focused->Name() : L"(none)";
    }
};

TEST_F(KeyboardTest, TabVisitsTheStopsByTabOrderThenInReadingOrderAndShiftTabGoesBack) {
    auto& form = ShowForm();
    AddImage(form, L"Back", {0, 0, 800, 500});  // no tab stop
    Stop(form, L"Low", {300, 200, 340, 240}, AccessibleRole::Slider, 1);
    Stop(form, L"Mid", {400, 190, 440, 230}, AccessibleRole::Slider, 1);
    Stop(form, L"High", {100, 300, 140, 340}, AccessibleRole::Slider, 1);
    Stop(form, L"Page2", {500, 10, 560, 30}, AccessibleRole::PageTab);
    Stop(form, L"Page1", {420, 10, 480, 30}, AccessibleRole::PageTab);
    auto& hidden = Stop(form, L"Hidden", {0, 0, 10, 10}, AccessibleRole::PushButton);
    hidden.Hide();
    auto& disabled = Stop(form, L"Disabled", {0, 0, 10, 10}, AccessibleRole::PushButton);
    disabled.SetEnabled(false);

    // Tab order 0 comes before 1, and within an order stops go top to bottom then left to right.
    // Page1 (x 420) precedes Page2 (x 500) though created later, and then come Mid (top 190), Low
    // (200) and High (300). Hidden, Disabled and Back are skipped, and the walk wraps round.
    const std::vector<std::wstring> forward = {L"Page1", L"Page2", L"Mid",  L"Low",
                                               L"High",  L"Page1", L"Page2"};
    for (const auto& expected : forward) {
        backend.KeyDown(vk::kTab);
        EXPECT_EQ(FocusedName(form), expected);
    }
    // From Page2, Shift+Tab steps back to Page1 and then wraps to the end: High, then Low.
    const std::vector<std::wstring> backward = {L"Page1", L"High", L"Low"};
    for (const auto& expected : backward) {
        backend.KeyDown(vk::kTab, shift::kShift);
        EXPECT_EQ(FocusedName(form), expected);
    }
}

TEST_F(KeyboardTest, AFocusedControlThatIsHiddenLosesTheFocusAndTabStartsAgain) {
    auto& form = ShowForm();
    auto& first = Stop(form, L"First", {0, 0, 10, 10}, AccessibleRole::PushButton);
    Stop(form, L"Second", {0, 20, 10, 30}, AccessibleRole::PushButton);
    backend.KeyDown(vk::kTab);
    backend.KeyDown(vk::kTab);
    EXPECT_EQ(FocusedName(form), L"Second");
    // Hiding the focused control clears the focus rather than moving it on.
    static_cast<TControl*>(form.FindComponent(L"Second"))->Hide();
    EXPECT_EQ(FocusedName(form), L"(none)");
    backend.KeyDown(vk::kTab);
    EXPECT_EQ(form.FocusedControl(), &first);
}

TEST_F(KeyboardTest, KeysReachTheFocusedControlFirstThenTheFormWithTheShiftState) {
    auto& form = ShowForm();
    auto& knob = Stop(form, L"Knob", {0, 0, 40, 40}, AccessibleRole::Slider);
    std::vector<std::wstring> seen;
    knob.OnKeyDown = [&](TComponent& s, unsigned& key, unsigned shiftState) {
        seen.push_back(s.Name() + L" " + std::to_wstring(key) + L"/" + std::to_wstring(shiftState));
        // Setting key to 0 consumes it, so the form's handler is not called for it.
        if (key == vk::kUp) key = 0;  // the knob deals with its arrows
    };
    form.OnKeyDown = [&](TComponent& s, unsigned& key, unsigned shiftState) {
        seen.push_back(s.Name() + L" " + std::to_wstring(key) + L"/" + std::to_wstring(shiftState));
    };
    backend.KeyDown(vk::kUp);  // no focus yet: the form alone
    backend.KeyDown(vk::kTab);
    backend.KeyDown(vk::kUp);
    backend.KeyDown(vk::Digit(2), shift::kCtrl);
    // Each entry is the sender's name, key code and shift state. Tab reaches neither handler. The
    // first Up reaches only the form and the second only the knob. Ctrl+2 reaches both, knob
    // first.
    const std::vector<std::wstring> expected = {L"PlainForm 38/0", L"Knob 38/0", L"Knob 50/8",
                                                L"PlainForm 50/8"};
    EXPECT_EQ(seen, expected);
}

struct PressCase {
    AccessibleRole role;
    unsigned key;
    unsigned shiftState;
    bool pressed;
};

TEST_F(KeyboardTest, SpaceAndEnterPressButtonsTogglesAndPageTabsAsTheMouseDoesAtTheirCentre) {
    const PressCase cases[] = {
        {AccessibleRole::PushButton, vk::kSpace, 0, true},
        {AccessibleRole::ToggleButton, vk::kReturn, 0, true},
        {AccessibleRole::PageTab, vk::kSpace, 0, true},
        {AccessibleRole::Slider, vk::kSpace, 0, false},
        {AccessibleRole::PushButton, vk::kSpace, shift::kCtrl, false},
        {AccessibleRole::PushButton, vk::kUp, 0, false},
    };
    auto& form = ShowForm();
    int index = 0;
    for (const PressCase& c : cases) {
        SCOPED_TRACE(index);
        // Each case adds a fresh control at the same bounds; hiding it at the loop's end leaves
        // the next case's control the only one shown there.
        auto& control = Stop(form, (L"Control" + std::to_wstring(index++)).c_str(),
                             {100, 100, 160, 140}, c.role);
        form.FocusControl(&control);
        std::vector<std::wstring> events;
        auto point = [](int x, int y) { return std::to_wstring(x) + L"," + std::to_wstring(y); };
        control.OnMouseDown = [&](TComponent&, MouseButton b, unsigned s, int x, int y) {
            events.push_back(L"down " + point(x, y) + L" " + std::to_wstring(s) +
                             (b == MouseButton::Left ? L" left" : L" other"));
        };
        control.OnMouseUp = [&](TComponent&, MouseButton, unsigned, int x, int y) {
            events.push_back(L"up " + point(x, y));
        };
        control.OnClick = [&](TComponent&) { events.push_back(L"click"); };
        backend.KeyDown(c.key, c.shiftState);
        // The 60 x 40 control's centre is 30,20 in its own coordinates, and a press is a
        // left-button down and up there followed by a click.
        const std::vector<std::wstring> pressed = {L"down 30,20 1 left", L"up 30,20", L"click"};
        EXPECT_EQ(events, c.pressed ? pressed : std::vector<std::wstring>{});
        // The replayed press leaves no control holding the mouse capture.
        EXPECT_EQ(form.CaptureControl(), nullptr);
        control.Hide();
    }
}

TEST_F(KeyboardTest, TheFocusMarkRepaintsTheControlsItLeavesAndReaches) {
    auto& form = ShowForm();
    Stop(form, L"A", {10, 10, 50, 50}, AccessibleRole::PushButton);
    Stop(form, L"B", {100, 10, 140, 50}, AccessibleRole::PushButton);
    // Handling pending messages first means only the repaints caused by the two Tabs are counted
    // after before.
    backend.ProcessMessages();
    const auto before = backend.RepaintRequests(form).size();
    backend.KeyDown(vk::kTab);
    backend.KeyDown(vk::kTab);
    const auto requests = backend.RepaintRequests(form);
    // The first Tab repaints A as it gains the mark; the second repaints A as it loses it and B as
    // it gains it.
    ASSERT_EQ(requests.size(), before + 3);
    EXPECT_EQ(requests[before], (std::vector<Rect>{{10, 10, 50, 50}}));
    EXPECT_EQ(requests[before + 1], (std::vector<Rect>{{10, 10, 50, 50}}));
    EXPECT_EQ(requests[before + 2], (std::vector<Rect>{{100, 10, 140, 50}}));
}

TEST_F(KeyboardTest, AFormWithoutStopsOrKeyHandlerLeavesKeysToDialogNavigation) {
    auto& form = ShowForm();
    // With no tab stop the form asks for no keys, so dialog navigation keeps them; adding one stop
    // changes the answer.
    EXPECT_EQ(form.Perform(msg::kGetDlgCode, 0, 0), 0);
    Stop(form, L"A", {10, 10, 50, 50}, AccessibleRole::PushButton);
    EXPECT_EQ(form.Perform(msg::kGetDlgCode, 0, 0), 0x4);
}

TEST_F(KeyboardTest, ScreenReadersReadNameRoleValueAndStateAndHearOfChanges) {
    auto& form = ShowForm();
    auto& knob = Stop(form, L"Knob", {10, 10, 50, 50}, AccessibleRole::Slider);
    auto& room = Stop(form, L"Room", {100, 10, 140, 50}, AccessibleRole::ToggleButton);
    // Picture has no tab stop, so its value change below is not announced.
    auto& picture = AddImage(form, L"Picture", {200, 10, 240, 50});  // not reachable
    knob.SetAccessibleName(L"60 Hz");
    knob.SetAccessibleValue(L"0 dB");
    room.SetAccessibleName(L"Bathroom");
    room.SetPressed(true);

    EXPECT_EQ(SpokenText(form.Describe(knob)), L"60 Hz, slider, 0 dB");
    EXPECT_EQ(SpokenText(form.Describe(room)), L"Bathroom, toggle button, pressed");
    EXPECT_EQ(form.Describe(room).state, access_state::kPressed | access_state::kFocusable);

    const std::size_t before = backend.Announcements().size();
    picture.SetAccessibleValue(L"unheard");
    room.SetPressed(false);
    backend.KeyDown(vk::kTab);
    EXPECT_EQ(form.Describe(knob).state, access_state::kFocused | access_state::kFocusable);
    knob.SetAccessibleValue(L"+1.5 dB");
    knob.SetAccessibleValue(L"+1.5 dB");  // no change, nothing to announce

    const auto& heard = backend.Announcements();
    // Three announcements: Room's state change (now without "pressed"), the focus moving to Knob,
    // and Knob's new value. Picture's value and the repeated value add none.
    ASSERT_EQ(heard.size(), before + 3);
    EXPECT_EQ(heard[before].event, AccessEvent::State);
    EXPECT_EQ(heard[before].spoken, L"Bathroom, toggle button");
    EXPECT_EQ(heard[before + 1].event, AccessEvent::Focus);
    EXPECT_EQ(heard[before + 1].spoken, L"60 Hz, slider, 0 dB");
    EXPECT_EQ(heard[before + 2].event, AccessEvent::Value);
    EXPECT_EQ(heard[before + 2].spoken, L"60 Hz, slider, +1.5 dB");
}

}  // namespace
}  // namespace ui
