// The pixel size of a PNG file, from its header.
#pragma once

#include <filesystem>
#include <optional>

namespace datakit {

struct PixelSize {
    int width;
    int height;
};

std::optional<PixelSize> ReadPngSize(const std::filesystem::path& path);

}  // namespace datakit
