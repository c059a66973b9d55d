// Reading a skin's SkinSetting.ini into the picture records and the skin geometry.
#pragma once

#include <string>

#include "panel/shell/skin_records.h"
#include "platform/profile_strings.h"

namespace panel::frame {
class TAudioMainForm;
struct MainFormState;
}  // namespace panel::frame

namespace panel::shell {

// Offsets of the older layout (OldVersion not 0), added to given positions of records whose
// section belongs to one page.
inline constexpr int kOldVersionLeft = 392;
inline constexpr int kOldVersionTop = 104;

// AppFolder + SkinFolderName + "\"; the folder of one skin is this + its name + "\".
std::wstring SkinRoot(const frame::MainFormState& state);
std::wstring SkinFolder(const frame::MainFormState& state);

// One picture value: file, left, top, width, height, page; pieces may be left out or empty,
// numbers are lenient. `sectionPage` is the page of the key's section (the record's page when
// the value names none; 0 also exempts it from the older layout's offsets).
PictureRecord ParsePictureRecord(const std::wstring& value, int sectionPage, int oldVersion);

// Reads `file` key by key in the skin key order into `skin`, whose records are cleared first.
// `previousRadius` takes the stage radius held before the new one is read. A numeric key that
// is no integer raises ui::Error (Conversion) and ends the reading there.
void ReadSkinFile(platform::ProfileStrings& profile, const std::wstring& file, int oldVersion,
                  SkinRecords& skin, double& previousRadius);

// ReadSkinFile for the skin folder `name` below the skin root, into the window's records.
void ReadSkin(frame::TAudioMainForm& form, const std::wstring& name);

}  // namespace panel::shell
