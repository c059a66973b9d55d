// Renders the preview pages of a skin into PNG files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/skinpreview/preview_scene.h"

namespace skinpreview {

struct RenderOptions {
    std::filesystem::path skinDir;
    std::filesystem::path outDir;
    std::optional<std::filesystem::path> languageIni;  // captions when given
    std::string rasteriser = "rsvg-convert";           // turns SVG into PNG
    std::vector<int> pages{1, 2, 3, 4, 5};
    PreviewState state;
};

// Writes outDir/pageN.png (and pageN.svg) for every page, with a language also pageN.captions
// (each caption's CaptionBox: "left top right bottom" per line); returns the problems met
// (empty when every page was written and every picture placed).
std::vector<std::string> RenderPages(const RenderOptions& options);

}  // namespace skinpreview
