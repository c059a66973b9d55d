// The control panel's program entry above the platform: default title, main window, About
// window, message loop, and the exception display for anything raised on the way.
#pragma once

#include "panel/frame/panel_options.h"
#include "platform/platform.h"
#include "ui/application.h"

namespace panel::frame {

// Runs the panel on an application object; the result of the program (always 0).
int RunAudioPanel(ui::TApplication& app, platform::Platform& api, PanelOptions options);

// The application's title before the configuration names it: the program's file name
// without its extension.
std::wstring DefaultTitle(const std::wstring& modulePath);

}  // namespace panel::frame
