// skinpreview: draws a skin's pages as the control panel's window shows them, one PNG per
// page (the pictures of every page plus those of that page), so that a skin can be seen
// without the device and without Windows.
//
//   skinpreview --skin DIR --out DIR [--language Language.ini] [--rsvg PATH] [--pages 1,2,3]
//               [--profile LastProfile.ini] [--mic PERCENT] [--meter PIXELS]
// The pages show an example state; --profile takes it from a sound profile instead, --mic
// sets the microphone gain and --meter the lit width of the level meter.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/datakit/numbers.h"
#include "tools/datakit/text_util.h"
#include "tools/skinpreview/render.h"

namespace {

int Usage() {
    std::fputs(
        "usage: skinpreview --skin DIR --out DIR [--language FILE] [--rsvg PATH] "
        "[--pages 1,2,3,4,5] [--profile FILE] [--mic PERCENT] [--meter PIXELS]\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    skinpreview::RenderOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[++i];
        if (arg == "--skin") {
            options.skinDir = value;
        } else if (arg == "--out") {
            options.outDir = value;
        } else if (arg == "--language") {
            options.languageIni = value;
        } else if (arg == "--profile") {
            std::vector<std::string> problems;
            if (!skinpreview::ReadProfileState(value, options.state, problems)) {
                for (const auto& problem : problems)
                    std::fprintf(stderr, "skinpreview: %s\n", problem.c_str());
                return 1;
            }
        } else if (arg == "--mic" || arg == "--meter") {
            const std::optional<int> number = datakit::StrictInt(datakit::Widen(value));
            if (!number || *number < 0) return Usage();
            (arg == "--mic" ? options.state.micPercent : options.state.meterWidth) = *number;
        } else if (arg == "--rsvg") {
            options.rasteriser = value;
        } else if (arg == "--pages") {
            options.pages.clear();
            for (std::size_t at = 0; at < value.size();) {
                std::size_t comma = value.find(',', at);
                if (comma == std::string::npos) comma = value.size();
                options.pages.push_back(std::atoi(value.substr(at, comma - at).c_str()));
                at = comma + 1;
            }
        } else {
            return Usage();
        }
    }
    if (options.skinDir.empty() || options.outDir.empty()) return Usage();
    const auto problems = skinpreview::RenderPages(options);
    for (const auto& problem : problems)
        std::fprintf(stderr, "skinpreview: %s\n", problem.c_str());
    return problems.empty() ? 0 : 1;
}
