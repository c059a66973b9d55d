// Sound profiles: INI files holding the four EQ presets with the EQ enable, the 3D values
// (written, not read back), the room effect, the speaker positions with the 7.1 enable and the
// LED. Values are written one key at a time through the private-profile functions; numbers are
// read with the strict integer conversion, whose error (ui::Error) ends a load at that key.
#pragma once

#include <string>
#include <vector>

#include "panel/sound/sound_display.h"

namespace panel::sound {

inline constexpr const wchar_t* kLastProfileName = L"LastProfile.ini";
inline constexpr const wchar_t* kDefaultProfileName = L"DefaultProfile.ini";

// The per-user data folder: %APPDATA%\ + UserFolder (no trailing backslash).
std::wstring UserDataFolder(model::PanelContext& form);
// The user's profile folder, where the Save and Load dialogs start:
// %USERPROFILE%\ + InstallFolderName (no trailing backslash).
std::wstring ProfileFolder(model::PanelContext& form);

// Writes the current state to `file` with SavingProfile held at 1 throughout.
void WriteProfile(model::PanelContext& form, const std::wstring& file);
// Applies `file` in its ten steps; raises ui::Error at the first value that is no integer
// (or a line with too few pieces), keeping what was applied before it.
void ReadProfile(model::PanelContext& form, const std::wstring& file);
// Band codes and EQ enable of one EQ line into preset `target`, ending on preset `shown`.
// Raises ui::Error when a piece is no integer or fewer than six pieces are given.
void ApplyPresetLine(model::PanelContext& form, const std::vector<std::wstring>& pieces, int target,
                     int shown);

// Creates the per-user data folder and writes LastProfile.ini there; 0.
int SaveLastProfile(model::PanelContext& form);
// ReadProfile of LastProfile.ini / DefaultProfile.ini; 0 loaded, 1 no file.
int LoadLastProfile(model::PanelContext& form);
int LoadDefaultProfile(model::PanelContext& form);
// The EQ line of the current preset from DefaultProfile.ini, applied to the current preset.
void ApplyDefaultPresetLine(model::PanelContext& form);

}  // namespace panel::sound
