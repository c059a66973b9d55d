// The program's own configuration file (AudioConfig.cfg beside the program).
#pragma once

#include <string>

#include "panel/model/panel_context.h"

namespace panel::model {

// A key of the program's own AudioConfig.cfg, empty when it is missing.
std::wstring ProgramConfigValue(PanelContext& panel, const wchar_t* section, const wchar_t* key);

}  // namespace panel::model
