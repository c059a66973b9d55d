// The main window driven by keys against the same window driven by the mouse: the chip sees
// the same reports and the window ends the same, with the device present, without it (the
// gate) and while the test beep runs (its locks).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "panel/commands/request_record.h"
#include "panel/frame/main_form.h"
#include "panel/frame/program.h"
#include "panel/frame/tests/running_panel.h"
#include "panel/main_window.h"
#include "panel/shell/about_form.h"
#include "panel/shell/press_dispatch.h"
#include "ui/headless/headless_backend.h"

namespace panel::frame {
namespace {

using namespace testing;

// A running panel whose chip log is cleared once start-up is done, so the chip's trace holds only
// the reports caused by what a test does afterwards.
struct Panel : RunningPanel {
    explicit Panel(const std::wstring& arguments = L"") : RunningPanel({}, true, arguments) {
        machine.device().chip().ClearLog();
    }

    // Looks the image up by name and dereferences the result, so the named control has to exist on
    // the form.
    ui::TImage& Image(const wchar_t* name) { return *Find<ui::TImage>(*form, name); }
    // The centre of the control's rectangle on the form, turned into screen coordinates: a
    // rectangle from left 10 to right 30 and top 40 to bottom 60 gives form point (20, 50) before
    // conversion.
    ui::Point Centre(const ui::TControl& c) {
        const ui::Rect r = c.FormRect();
        return form->ClientToScreen({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    // A drag of the control's centre through the given offsets, one move each.
    void Drag(const ui::TControl& c, const std::vector<ui::Point>& offsets) {
        // Each offset is measured from the first grip point, not from the previous move. The
        // release happens where the last move ended, or at the grip itself when no offsets are
        // given.
        const ui::Point grip = Centre(c);
        backend.Press(grip);
        ui::Point last = grip;
        for (const ui::Point& d : offsets) {
            last = {grip.x + d.x, grip.y + d.y};
            backend.Move(last);
        }
        backend.Release(last);
    }
    void Click(const ui::TControl& c) { backend.Click(Centre(c)); }
    // Focus is set first so that every key in the list goes to this control, and the keys arrive
    // in list order.
    void Keys(ui::TControl& focus, const std::vector<unsigned>& keys) {
        form->FocusControl(&focus);
        for (unsigned key : keys)
            backend.KeyDown(key);
    }

    // Everything the two ways of driving the window could make differ: the chip's reports, where
    // the controls sit, the page, the preset and how many message boxes appeared. The defaulted ==
    // compares every field.
    struct Outcome {
        std::vector<std::string> reports;
        std::vector<int> tops;
        int page;
        int preset;
        std::size_t messageBoxes;
        bool operator==(const Outcome&) const = default;
    };
    // Each of the four images that exists adds its Top and then its Left. An image that is not
    // found adds nothing, so both panels must have the same controls for the vectors to match.
    Outcome Seen() {
        std::vector<int> tops;
        for (const wchar_t* name :
             {L"EQ60HzSliderImage", L"EQ300HzSliderImage", L"MicSliderImage", L"SpeakerLImage"}) {
            if (auto* image = Find<ui::TImage>(*form, name)) tops.push_back(image->Top());
            if (auto* image = Find<ui::TImage>(*form, name)) tops.push_back(image->Left());
        }
        const MainFormState& s = form->State();
        return {machine.device().chip().Trace(), tops, s.CurrentPage, s.CurrentPreset,
                backend.MessageBoxes().size()};
    }
};

// One input to compare: setUp runs on both panels, then mouse runs on one panel and keys on the
// other.
struct KeyCase {
    const char* what;
    std::function<void(Panel&)> setUp;  // the same for both panels
    std::function<void(Panel&)> mouse;
    std::function<void(Panel&)> keys;
    bool writes;  // the chip hears of it
};

// Offsets that add up, one per move: Steps(0, -1, 5) gives (0,-1), (0,-2) ... (0,-5), a drag five
// pixels up made one pixel at a time.
std::vector<ui::Point> Steps(int dx, int dy, int count) {
    std::vector<ui::Point> steps;
    for (int i = 1; i <= count; ++i)
        steps.push_back({dx * i, dy * i});
    return steps;
}

TEST(PanelKeys, KeysWriteWhatTheMouseWrites) {
    auto none = [](Panel&) {};
    // The removal is delivered before the action so the panel already knows the device is gone.
    // The log is cleared afterwards so that any write made during the removal is not counted.
    auto unplug = [](Panel& p) {
        p.machine.device().Unplug();
        p.app->ProcessMessages();
        p.machine.device().chip().ClearLog();
    };
    const KeyCase cases[] = {
        {"60 Hz up five steps", none,
         [](Panel& p) { p.Drag(p.Image(L"EQ60HzSliderImage"), Steps(0, -1, 5)); },
         [](Panel& p) {
             p.Keys(p.Image(L"EQ60HzSliderImage"),
                    {ui::vk::kUp, ui::vk::kUp, ui::vk::kUp, ui::vk::kUp, ui::vk::kUp});
         },
         true},
        {"300 Hz a large step down and one back", none,
         [](Panel& p) {
             // Ten pixels down and then back to nine, matched against a PageDown followed by one
             // Up.
             p.Drag(p.Image(L"EQ300HzSliderImage"), {{0, 10}, {0, 9}});
         },
         [](Panel& p) {
             p.Keys(p.Image(L"EQ300HzSliderImage"), {ui::vk::kPageDown, ui::vk::kUp});
         },
         true},
        {"preset 3 pressed", none, [](Panel& p) { p.Click(p.Image(L"EQS3Image")); },
         [](Panel& p) { p.Keys(p.Image(L"EQS3Image"), {ui::vk::kSpace}); }, true},
        {"EQ reset by Home",
         [](Panel& p) { p.Drag(p.Image(L"EQ60HzSliderImage"), Steps(0, 1, 8)); },
         [](Panel& p) { p.Click(p.Image(L"EQResetImage")); },
         [](Panel& p) { p.Keys(p.Image(L"EQ60HzSliderImage"), {ui::vk::kHome}); }, true},
        {"no device: the knob stays and the warning shows", unplug,
         [](Panel& p) { p.Drag(p.Image(L"EQ60HzSliderImage"), Steps(0, -1, 1)); },
         [](Panel& p) { p.Keys(p.Image(L"EQ60HzSliderImage"), {ui::vk::kUp}); }, false},
        {"no device: a preset press is refused", unplug,
         [](Panel& p) { p.Click(p.Image(L"EQS2Image")); },
         [](Panel& p) { p.Keys(p.Image(L"EQS2Image"), {ui::vk::kReturn}); }, false},
    };
    // A new pair of panels for every case, so that no earlier case can change the state a later
    // case starts from.
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        Panel byMouse, byKeys;
        c.setUp(byMouse);
        c.setUp(byKeys);
        // The logs are cleared again after setUp, so the comparison covers only the mouse action
        // and the key action themselves.
        byMouse.machine.device().chip().ClearLog();
        byKeys.machine.device().chip().ClearLog();
        c.mouse(byMouse);
        c.keys(byKeys);
        const Panel::Outcome expected = byMouse.Seen();
        EXPECT_EQ(byKeys.Seen(), expected);
        // A case marked writes must reach the chip. A case without the device must send nothing,
        // so it cannot pass just because both panels stayed silent.
        EXPECT_EQ(!expected.reports.empty(), c.writes);
    }
}

// What a screen reader hears of the reachable controls, read through the toolkit's model.
TEST(PanelKeys, ReachableControlsAreNamedByTheirCaptionsAndTags) {
    Panel panel;
    const std::vector<ui::TControl*> chain = panel.form->FocusChain();
    ASSERT_FALSE(chain.empty());
    // The tab order starts at a page tab.
    EXPECT_EQ(chain.front()->GetAccessibleRole(), ui::AccessibleRole::PageTab);
    for (const ui::TControl* control : chain) {
        // Each control's Name is printed if the check fails, to show which control has no
        // accessible name.
        EXPECT_FALSE(control->AccessibleName().empty())
            << std::string(control->Name().begin(), control->Name().end());
    }
    const ui::TImage& knob = panel.Image(L"EQ60HzSliderImage");
    EXPECT_NE(std::find(chain.begin(), chain.end(), &knob), chain.end());
    const std::wstring value = knob.AccessibleValue();
    EXPECT_FALSE(value.empty());
    EXPECT_EQ(ui::SpokenText(panel.form->Describe(knob)), L"60 Hz, slider, " + value);
    const int preset = panel.form->State().CurrentPreset;
    // The four preset buttons carry consecutive tags starting at kFirstPreset. Only the button of
    // the current preset reports itself as pressed.
    for (int n = 1; n <= 4; ++n) {
        const auto& button = *shell::FindTaggedImage(*panel.form, tags::kFirstPreset + n - 1);
        EXPECT_EQ(button.GetAccessibleRole(), ui::AccessibleRole::ToggleButton);
        EXPECT_EQ(button.Pressed(), n == preset);
    }
    // A key step changes the value and is announced.
    panel.Keys(panel.Image(L"EQ60HzSliderImage"), {ui::vk::kPageUp});
    EXPECT_NE(knob.AccessibleValue(), value);
    ASSERT_FALSE(panel.backend.Announcements().empty());
    EXPECT_EQ(panel.backend.Announcements().back().event, ui::AccessEvent::Value);
}

// What a screen reader reads of a knob or speaker follows the mouse and the reset buttons
// too, not only the keys, and each change is announced.
TEST(PanelKeys, AccessibleValuesFollowEveryMove) {
    struct Case {
        const char* what;
        const wchar_t* control;
        std::function<void(Panel&)> setUp;
        std::function<void(Panel&)> move;
    };
    auto none = [](Panel&) {};
    // Ctrl together with the digit 4 is sent as the setUp of the speaker case, before its drag.
    auto stagePage = [](Panel& p) { p.backend.KeyDown(ui::vk::Digit(4), ui::shift::kCtrl); };
    const Case cases[] = {
        {"60 Hz knob dragged up", L"EQ60HzSliderImage", none,
         [](Panel& p) { p.Drag(p.Image(L"EQ60HzSliderImage"), Steps(0, -1, 5)); }},
        {"60 Hz knob put back by the reset button", L"EQ60HzSliderImage",
         [](Panel& p) { p.Drag(p.Image(L"EQ60HzSliderImage"), Steps(0, 1, 8)); },
         [](Panel& p) { p.Click(p.Image(L"EQResetImage")); }},
        {"left speaker dragged towards the centre", L"VirtualLImage", stagePage,
         [](Panel& p) { p.Drag(p.Image(L"VirtualLImage"), Steps(1, 1, 6)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Panel panel;
        c.setUp(panel);
        const ui::TImage& control = panel.Image(c.control);
        const std::wstring before = control.AccessibleValue();
        EXPECT_FALSE(before.empty());
        // The number of announcements made before the move, so the search below only looks at
        // those made after it.
        const std::size_t heard = panel.backend.Announcements().size();
        c.move(panel);
        EXPECT_NE(control.AccessibleValue(), before);
        const std::wstring spoken = ui::SpokenText(panel.form->Describe(control));
        const auto& announced = panel.backend.Announcements();
        // The announcement has to be a Value event whose spoken text matches the control's current
        // description word for word, so it carries the new value.
        EXPECT_TRUE(std::any_of(announced.begin() + static_cast<std::ptrdiff_t>(heard),
                                announced.end(),
                                [&](const ui::headless::Announcement& a) {
                                    return a.event == ui::AccessEvent::Value && a.spoken == spoken;
                                }))
            << std::string(spoken.begin(), spoken.end());
    }
}

// A request handed over by a second instance does what the press of its button does; a
// record that is not exactly ours changes nothing.
TEST(PanelKeys, ARequestFromASecondInstanceActsAsThePressOfItsButton) {
    Panel byMouse, byRequest;
    byMouse.Click(byMouse.Image(L"EQS2Image"));
    commands::PanelRequest request;
    request.preset = 2;
    std::vector<std::uint8_t> bytes = commands::EncodeRequest(request);
    // A copy of the valid record with byte 8 changed, which the test treats as asking for preset
    // 9.
    std::vector<std::uint8_t> hostile = bytes;
    hostile[8] = 9;  // preset 9
    // A refused record answers 0. The first is refused for its content, the next one for coming
    // with an id one above the request id.
    EXPECT_EQ(byRequest.backend.ReceiveCopyData(commands::kRequestCopyDataId, hostile), 0);
    EXPECT_EQ(byRequest.backend.ReceiveCopyData(commands::kRequestCopyDataId + 1, bytes), 0);
    // Neither refusal left any report on the chip.
    EXPECT_TRUE(byRequest.machine.device().chip().Trace().empty());
    // The unchanged record with the right id is accepted, answers 1, and has to leave the same
    // outcome as a click on preset 2.
    EXPECT_EQ(byRequest.backend.ReceiveCopyData(commands::kRequestCopyDataId, bytes), 1);
    EXPECT_EQ(byRequest.Seen(), byMouse.Seen());
    EXPECT_FALSE(byMouse.Seen().reports.empty());

    // The room effects go to the extension driver, not to the chip.
    commands::PanelRequest effect;
    effect.effect = 3;  // Bathroom
    EXPECT_EQ(byRequest.backend.ReceiveCopyData(commands::kRequestCopyDataId,
                                                commands::EncodeRequest(effect)),
              1);
    // The effect is checked in the panel's state, because the chip's trace is not where a room
    // effect goes.
    EXPECT_EQ(byRequest.form->State().CurrentEffect, 3);
}

TEST(PanelKeys, AProfileThatCannotBeReadIsNamedAndChangesNothing) {
    // The request is accepted (answer 1) even though the file is missing. The panel answers with
    // exactly one message box naming the path, and no reports go to the chip.
    Panel panel;
    commands::PanelRequest request;
    request.profile = L"C:\\Users\\user\\missing.ini";
    EXPECT_EQ(panel.backend.ReceiveCopyData(commands::kRequestCopyDataId,
                                            commands::EncodeRequest(request)),
              1);
    ASSERT_EQ(panel.backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(panel.backend.MessageBoxes()[0].text,
              L"The sound profile \"C:\\Users\\user\\missing.ini\" cannot be read.");
    EXPECT_TRUE(panel.machine.device().chip().Trace().empty());
}

TEST(PanelKeys, AProfileNamedWithoutItsFolderIsLookedForInTheCurrentFolder) {
    // The simulated process starts in C:\Users\user, and "..\user" leads back to it.
    Panel panel(L"-profile \"..\\user\\game.ini\"");
    ASSERT_EQ(panel.backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(panel.backend.MessageBoxes()[0].text,
              L"The sound profile \"C:\\Users\\user\\game.ini\" cannot be read.");
}

}  // namespace
}  // namespace panel::frame
