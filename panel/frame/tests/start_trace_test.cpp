#include "panel/frame/start_trace.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "panel/frame/tests/running_panel.h"
#include "platform/sim/sim_handles.h"
#include "platform/sim/sim_system.h"

namespace panel::frame {
namespace {

TEST(StartTrace, CountsFromTheProcessCreation) {
    struct Case {
        std::uint32_t clockAtStart;  // the tick count when the trace is made
        std::uint32_t createdTick;
        std::uint32_t passed;  // milliseconds until the step is done
        const wchar_t* line;
    };
    const Case cases[] = {
        {1000, 400, 0, L"##### StartUp Entry = 600 ms\n"},
        {1000, 400, 250, L"##### StartUp Entry = 850 ms\n"},
        // The tick count wrapped round after the process was created.
        {0x100, 0xFFFFFF00u, 0, L"##### StartUp Entry = 512 ms\n"},
        // Creation unknown: from the trace's own creation.
        {5000, 0, 30, L"##### StartUp Entry = 30 ms\n"},
    };
    for (const Case& c : cases) {
        platform::sim::SimHandles handles;
        platform::sim::SimSystem system(handles);
        system.AdvanceClock(c.clockAtStart - system.TickCount());  // wraps as the tick count does
        const StartTrace trace(system, c.createdTick);
        system.AdvanceClock(c.passed);
        trace.Done(L"Entry");
        ASSERT_EQ(system.debugOutput().size(), 1u);
        EXPECT_EQ(system.debugOutput().front(), c.line) << c.createdTick;
    }
}

TEST(StartTrace, ThePanelNamesEachStepOfItsStartInOrder) {
    testing::RunningPanel panel;
    const std::wregex form(LR"(##### StartUp (\w+) = (\d+) ms\n)");
    std::vector<std::wstring> steps;
    for (const std::wstring& line : panel.machine.system().debugOutput()) {
        std::wsmatch match;
        if (std::regex_match(line, match, form)) steps.push_back(match[1]);
    }
    const std::vector<std::wstring> expected = {L"Design", L"Configuration", L"Appearance",
                                                L"Device", L"Sound",         L"FirstPage"};
    EXPECT_EQ(steps, expected);
}

bool EndsWith(const std::wstring& text, const std::wstring& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(StartTrace, TheFirstPagesPicturesAreHandedOnToDecodeBeforeTheWindowShows) {
    testing::RunningPanel panel;
    const std::vector<std::wstring>& list = panel.backend.DecodeAheadList();
    ASSERT_FALSE(list.empty());
    EXPECT_TRUE(EndsWith(list.front(), L"\\main_background.png")) << list.front();  // drawn first
    for (const std::wstring& file : list) {
        // Only what the first page shows: nothing of the Virtual 7.1 page.
        EXPECT_FALSE(EndsWith(file, L"\\speaker_l.png")) << file;
        EXPECT_FALSE(EndsWith(file, L"\\virtual_back.png")) << file;
    }
}

}  // namespace
}  // namespace panel::frame
