/*
 * Turns each requested page of a skin into files in the output folder. BuildScene gives the
 * pictures, AddCaptions adds the captions when a language file is set, SceneToSvg writes the SVG
 * text and an outside rasteriser program makes the PNG. Pages are handled one after another, each
 * writing its own pageN files. Problems from every step of every page go into one list, which is
 * returned.
 */
#include "tools/skinpreview/render.h"

#include <cstdlib>
#include <fstream>

#include "tools/skinpreview/svg_scene.h"

namespace skinpreview {
namespace fs = std::filesystem;

namespace {

// Wraps text in single quotes for a POSIX shell, closing, escaping and reopening at each inner
// quote, so it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') {
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
}

}  // namespace

std::vector<std::string> RenderPages(const RenderOptions& options) {
    std::vector<std::string> problems;
    fs::create_directories(options.outDir);
    for (int page : options.pages) {
        Scene scene = BuildScene(options.skinDir, page, options.state, problems);
        if (options.languageIni) {
            AddCaptions(*options.languageIni, page, options.state, scene, problems);
        }
        const std::string stem = "page" + std::to_string(page);
        if (options.languageIni) {
            // Where the captions may lie, for comparisons that take fonts loosely.
            std::ofstream boxes(options.outDir / (stem + ".captions"));
            for (const CaptionLayer& caption : scene.captions) {
                const Box box = CaptionBox(caption);
                boxes << box.left << ' ' << box.top << ' ' << box.right << ' ' << box.bottom
                      << '\n';
            }
        }
        const fs::path svg = options.outDir / (stem + ".svg");
        const fs::path png = options.outDir / (stem + ".png");
        std::ofstream(svg, std::ios::binary) << SceneToSvg(scene, 800, 500);
        // Removes any earlier PNG, so the exists check below cannot pass on a stale file when the
        // rasteriser fails without an error code.
        fs::remove(png);
        const std::string command = Quoted(options.rasteriser) + " -w 800 -h 500 -o " +
                                    Quoted(png.string()) + " " + Quoted(svg.string());
        if (std::system(command.c_str()) != 0 || !fs::exists(png)) {
            problems.push_back(png.string() + " could not be drawn");
        }
    }
    return problems;
}

}  // namespace skinpreview
