/*
 * Reads one key of the program's own configuration file through the platform's profile access,
 * locating the file as AppFolder, which ends in a backslash, followed by the file name.
 */
#include "panel/model/program_config.h"

#include "foundation/audio_config.h"
#include "foundation/profile_values.h"

namespace panel::model {

std::wstring ProgramConfigValue(PanelContext& panel, const wchar_t* section, const wchar_t* key) {
    std::wstring value;
    (void)foundation::ReadIniString(panel.Api().profile,
                                    panel.State().AppFolder + foundation::kAudioConfigFileName,
                                    section, key, value);
    return value;
}

}  // namespace panel::model
