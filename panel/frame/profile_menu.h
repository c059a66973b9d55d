// The tray menu's Profiles submenu: the sound profiles of the user's profile folder (the one
// the Save and Load dialogs start in), read again each time the tray menu opens so that new
// files show up. The current profile (the one last loaded or saved in this run) is checked;
// choosing an entry loads that file as "-profile" does. An empty folder gives one disabled
// entry saying so.
#pragma once

namespace panel::frame {

class TAudioMainForm;

// The caption of the entry an empty folder gives.
inline constexpr const wchar_t* kNoProfilesCaption = L"(no profiles)";

void BuildProfileMenu(TAudioMainForm& form);

}  // namespace panel::frame
