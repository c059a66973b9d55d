// A skin folder read with the key table and the value rules of the control panel.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "panel/geometry/skin_keys.h"
#include "panel/geometry/skin_records.h"
#include "tools/datakit/ini_document.h"

namespace datakit {

// One picture value read as the panel reads it (no older layout's offsets); `sectionPage` is
// the record's page when the value names none.
panel::geometry::PictureRecord ParsePicture(const std::wstring& value,
                                            int sectionPage = panel::geometry::kPageAll);

// The strict integers of a numeric key read as the panel reads them (its first `count`
// pieces); nullopt when one of them is no integer.
std::optional<std::vector<int>> ParseNumbers(const std::wstring& value, int count);

// Loads SkinSetting.ini of a skin folder; nullopt when it cannot be read.
std::optional<IniDocument> LoadSkinSetting(const std::filesystem::path& skinDir);

}  // namespace datakit
