// A knob drag with the HID interface remembered between writes against the same drag with
// every write searching: the chip sees the same reports, the window ends the same, also when
// the device is unplugged and plugged in again in the middle of the drag.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "panel/frame/main_form.h"
#include "panel/frame/program.h"
#include "panel/frame/tests/running_panel.h"
#include "panel/shell/about_form.h"
#include "ui/headless/headless_backend.h"

namespace panel::frame {
namespace {

using namespace testing;

// One panel on its own simulated machine, with or without the remembered interface.
PanelOptions Remembering(bool remember) {
    PanelOptions options;
    options.rememberHidInterface = remember;
    return options;
}

struct Panel : RunningPanel {
    explicit Panel(bool remember) : RunningPanel(Remembering(remember)) {
        knob = Find<ui::TImage>(*form, L"EQ60HzSliderImage");
        const ui::Rect r = knob->FormRect();
        grip = form->ClientToScreen({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        machine.device().chip().ClearLog();
    }

    void Press() { backend.Press(grip); }
    // The cursor `dy` pixels below the press point.
    void MoveTo(int dy) { backend.Move({grip.x, grip.y + dy}); }
    void Release(int dy) { backend.Release({grip.x, grip.y + dy}); }
    unsigned Enumerations() { return machine.device().hid().enumerations(); }

    // Everything a user or the device could tell apart.
    struct Outcome {
        std::vector<std::string> reports;
        int knobTop;
        int band;
        int deviceActive;
        std::wstring status;
        bool operator==(const Outcome&) const = default;
    };
    Outcome Seen() {
        const MainFormState& s = form->State();
        return {machine.device().chip().Trace(), knob->Top(), s.Device.CurrentEq.band[0],
                s.DeviceActive, form->DeviceActiveLabel->Caption()};
    }
    // The device handles left open once the panel has closed.
    std::size_t HandlesAfterClosing() {
        app.reset();
        return machine.device().OpenHandles();
    }

    ui::TImage* knob = nullptr;
    ui::Point grip;
};

// The whole travel down and back up, one pixel per move.
std::vector<int> WholeTravel(int travel) {
    std::vector<int> moves;
    for (int dy = -travel; dy <= travel; ++dy)
        moves.push_back(dy);
    for (int dy = travel; dy >= -travel; --dy)
        moves.push_back(dy);
    return moves;
}

TEST(HidCacheDragTest, AWholeDragSendsTheSameReportsAndSearchesOnlyForItsFirstStep) {
    Panel searching(false);
    Panel remembering(true);
    const std::vector<int> moves = WholeTravel(searching.form->State().Skin.geometry.eqTravel);
    unsigned firstStepEnumerations = 0;
    for (Panel* panel : {&searching, &remembering}) {
        panel->Press();
        const unsigned before = panel->Enumerations();
        panel->MoveTo(moves.front());
        if (panel == &remembering) firstStepEnumerations = panel->Enumerations() - before;
        for (std::size_t i = 1; i < moves.size(); ++i)
            panel->MoveTo(moves[i]);
        panel->Release(moves.back());
    }
    EXPECT_GE(searching.Seen().reports.size(), moves.size());  // every move reached the chip
    EXPECT_EQ(remembering.Seen(), searching.Seen());
    // The start-up found the interface: not even the first step searches. Every step of the
    // searching panel lists the interfaces once per feature write.
    EXPECT_EQ(firstStepEnumerations, 0u);
    EXPECT_LE(remembering.Enumerations(), 2u);  // start-up's, nothing during the drag
    EXPECT_GE(searching.Enumerations(), 2 * moves.size());
    EXPECT_EQ(remembering.HandlesAfterClosing(), 0u);
    EXPECT_EQ(searching.HandlesAfterClosing(), 0u);
}

TEST(HidCacheDragTest, UnplugAndPlugInDuringADragEndAsWithoutTheCache) {
    Panel searching(false);
    Panel remembering(true);
    for (Panel* panel : {&searching, &remembering}) {
        panel->Press();
        for (int dy = 0; dy >= -20; --dy)
            panel->MoveTo(dy);
        // Moves come before the removal is delivered, then after it.
        panel->machine.device().Unplug();
        for (int dy = -21; dy >= -30; --dy)
            panel->MoveTo(dy);
        panel->app->ProcessMessages();
        panel->MoveTo(-31);
        // The same for the arrival.
        panel->machine.device().Plug();
        for (int dy = -32; dy <= -20; ++dy)
            panel->MoveTo(dy);
        panel->app->ProcessMessages();
        for (int dy = -19; dy <= 10; ++dy)
            panel->MoveTo(dy);
        panel->Release(10);
        // A second drag reaches the device again.
        panel->Press();
        for (int dy = 10; dy <= 30; ++dy)
            panel->MoveTo(dy);
        panel->Release(30);
    }
    const Panel::Outcome expected = searching.Seen();
    EXPECT_EQ(remembering.Seen(), expected);
    EXPECT_EQ(expected.deviceActive, 1);
    EXPECT_GT(expected.reports.size(), 0u);
    EXPECT_EQ(remembering.HandlesAfterClosing(), 0u);
    EXPECT_EQ(searching.HandlesAfterClosing(), 0u);
}

}  // namespace
}  // namespace panel::frame
