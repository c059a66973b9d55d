// Completeness and layout checks of a skin folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace datakit {

// Every problem found, one readable line each; empty when the skin is complete:
// every key of the key table has a value, every picture exists with the size its record
// gives and lies inside the window, numeric keys hold strict integers, the link-mode
// pictures are also in the 3D subfolder and the window outline file is well formed.
std::vector<std::string> CheckSkin(const std::filesystem::path& skinDir);

// Layout rules that follow from the behaviour of the controls: knobs within their travel,
// the default speaker layout within the stage picture, the level meter within its picture.
std::vector<std::string> CheckSkinGeometry(const std::filesystem::path& skinDir);

// Problems of a window outline file (region data of rectangles).
std::vector<std::string> CheckRegionFile(const std::filesystem::path& file, int width, int height);

}  // namespace datakit
