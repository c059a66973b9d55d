// The panel's command line: -profile "file.ini", -preset N (1..4), -effect NAME, -start (start
// in the tray), -demo (the simulated device). Arguments come split as CommandLineToArgvW does.
#pragma once

#include <string>
#include <vector>

#include "panel/commands/panel_request.h"

namespace panel::commands {

struct CommandLine {
    PanelRequest request;
    bool start = false;
    bool demo = false;
};

struct ParsedCommandLine {
    CommandLine line;
    // Empty when the line was understood; else one sentence for the user, and `line` is
    // to be ignored.
    std::wstring error;
    bool ok() const { return error.empty(); }
};

// Option names are matched without regard to case; each option may appear once.
ParsedCommandLine ParseCommandLine(const std::vector<std::wstring>& arguments);

}  // namespace panel::commands
