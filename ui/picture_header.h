// The picture formats the programs load, chosen by file extension, and a portable reader of
// their pixel size from the file header (no decoding).
#pragma once

#include <optional>
#include <string>

#include "platform/types.h"
#include "ui/geometry.h"

namespace ui {

enum class PictureFormat { Unknown, Png, Bmp, Jpeg, Gif, Icon };

// ".png", ".bmp", ".jpg"/".jpeg", ".gif", ".ico", in any case; Unknown otherwise.
PictureFormat FormatByExtension(const std::wstring& path);

// The extension of a path including its dot ("" when it has none).
std::wstring ExtensionOf(const std::wstring& path);

// Size from the header; nullopt when the bytes are no valid header of that format.
std::optional<Size> ReadPictureSize(PictureFormat format, const platform::Bytes& data);

}  // namespace ui
