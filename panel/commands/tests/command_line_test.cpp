/*
 * Checks ParseCommandLine against tables of argument lists. One table holds the lines it accepts,
 * with the request, start flag and demo flag each yields; the other holds the lines it refuses,
 * with the exact message each produces. The cases show that options match without regard to case
 * and that a stray argument without an option, such as "Game.ini", is passed over. They also show
 * effect names mapping to numbers: None 1, Theater 2, Bathroom 3 and StoneGallery 5.
 */
#include <gtest/gtest.h>

#include "panel/commands/command_line.h"

namespace panel::commands {
namespace {

struct GoodCase {
    std::vector<std::wstring> arguments;
    // Compared whole with ==; its initializers give profile, preset and effect in that order.
    PanelRequest request;
    bool start;
    bool demo;
};

TEST(CommandLine, UnderstoodLines) {
    const GoodCase cases[] = {
        {{}, {}, false, false},
        {{L"-start"}, {}, true, false},
        // The installer starts the panel with the panel's own path as its parameter.
        {{L"C:\\Program Files\\Vyre\\AudioPanel.exe"}, {}, false, false},
        {{L"Game.ini", L"-start"}, {}, true, false},
        {{L"-demo", L"-START"}, {}, true, true},
        {{L"-profile", L"C:\\Users\\ann\\Game.ini"},
         {L"C:\\Users\\ann\\Game.ini", {}, {}},
         false,
         false},
        {{L"-preset", L"4"}, {{}, 4, {}}, false, false},
        {{L"-Preset", L"1", L"-effect", L"bathroom"}, {{}, 1, 3}, false, false},
        {{L"-effect", L"None"}, {{}, {}, 1}, false, false},
        {{L"-effect", L"StoneGallery", L"-demo"}, {{}, {}, 5}, false, true},
        {{L"-profile", L"Music.ini", L"-preset", L"2", L"-effect", L"Theater", L"-start"},
         {L"Music.ini", 2, 2},
         true,
         false},
    };
    for (const GoodCase& c : cases) {
        const ParsedCommandLine parsed = ParseCommandLine(c.arguments);
        // Labels failures with the first argument, narrowed unit by unit to char, which is enough
        // for the ASCII arguments here.
        SCOPED_TRACE(c.arguments.empty()
                         ? std::string("(none)")
                         : std::string(c.arguments[0].begin(), c.arguments[0].end()));
        EXPECT_TRUE(parsed.ok());
        EXPECT_EQ(parsed.line.request, c.request);
        EXPECT_EQ(parsed.line.start, c.start);
        EXPECT_EQ(parsed.line.demo, c.demo);
    }
}

struct BadCase {
    std::vector<std::wstring> arguments;
    std::wstring error;
};

TEST(CommandLine, BadLinesSayWhatIsWrong) {
    // A 300-unit value, past the path limit; the message quotes only its first 60 units followed
    // by "...".
    const std::wstring longPath(300, L'a');
    // A preset must be exactly one digit from 1 to 4, so "02" and "-1" are refused. A control
    // character in a path shows as '?' in the message.
    const BadCase cases[] = {
        {{L"-volume", L"3"},
         L"Unknown argument \"-volume\". Use -profile \"file.ini\", -preset 1-4, -effect NAME, "
         L"-start or -demo."},
        {{L"-profile"}, L"-profile needs a value."},
        {{L"-preset", L"1", L"-effect"}, L"-effect needs a value."},
        {{L"-preset", L"5"}, L"-preset takes 1, 2, 3 or 4, not \"5\"."},
        {{L"-preset", L"0"}, L"-preset takes 1, 2, 3 or 4, not \"0\"."},
        {{L"-preset", L"02"}, L"-preset takes 1, 2, 3 or 4, not \"02\"."},
        {{L"-preset", L"-1"}, L"-preset takes 1, 2, 3 or 4, not \"-1\"."},
        {{L"-preset", L"1", L"-preset", L"2"}, L"-preset is given twice."},
        {{L"-start", L"-start"}, L"-start is given twice."},
        {{L"-effect", L"Cathedral"},
         L"-effect takes None, Theater, Bathroom, Livingroom, StoneGallery, not \"Cathedral\"."},
        {{L"-profile", L""}, L"-profile needs the path of a profile file, not \"\"."},
        {{L"-profile", L"a\nb.ini"},
         L"-profile needs the path of a profile file, not \"a?b.ini\"."},
        {{L"-profile", longPath},
         L"-profile needs the path of a profile file, not \"" + std::wstring(60, L'a') + L"...\"."},
        {{L"-profile", L"a.ini", L"-profile", L"b.ini"}, L"-profile is given twice."},
    };
    for (const BadCase& c : cases) {
        const ParsedCommandLine parsed = ParseCommandLine(c.arguments);
        EXPECT_FALSE(parsed.ok());
        EXPECT_EQ(parsed.error, c.error);
    }
}

}  // namespace
}  // namespace panel::commands
