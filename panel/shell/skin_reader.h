// Reading a skin's SkinSetting.ini into the picture records and the skin geometry.
#pragma once

#include <string>

#include "panel/geometry/skin_records.h"
#include "panel/geometry/skin_values.h"
#include "platform/profile_strings.h"

namespace panel::model {
class PanelContext;
struct MainFormState;
}  // namespace panel::model

namespace panel::shell {

// AppFolder + SkinFolderName + "\"; the folder of one skin is this + its name + "\".
std::wstring SkinRoot(const model::MainFormState& state);
std::wstring SkinFolder(const model::MainFormState& state);

// Reads `file` key by key in the skin key order into `skin`, whose records are cleared first.
// `previousRadius` takes the stage radius held before the new one is read. A numeric key that
// is no integer raises ui::Error (Conversion) and ends the reading there.
void ReadSkinFile(platform::ProfileStrings& profile, const std::wstring& file, int oldVersion,
                  geometry::SkinRecords& skin, double& previousRadius);

// ReadSkinFile for the skin folder `name` below the skin root, into the window's records.
void ReadSkin(model::PanelContext& form, const std::wstring& name);

}  // namespace panel::shell
