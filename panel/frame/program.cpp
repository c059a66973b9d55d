/*
 * Starts the panel. It sets the title, parses the command line, passes the request to a panel that
 * is already running when there is one, and otherwise creates the main and About forms and runs
 * the message loop. Every path returns 0.
 */
#include "panel/frame/program.h"

#include "panel/commands/command_line.h"
#include "panel/frame/main_form.h"
#include "panel/frame/single_instance.h"
#include "panel/frame/start_trace.h"
#include "panel/shell/about_form.h"

namespace panel::frame {

std::wstring DefaultTitle(const std::wstring& modulePath) {
    // "C:\\Tools\\Panel.exe" gives "Panel": the folder and the last extension are dropped, and a
    // name without a dot stays as it is.
    const auto slash = modulePath.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? modulePath : modulePath.substr(slash + 1);
    const auto dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos) name.resize(dot);
    return name;
}

int RunAudioPanel(ui::TApplication& app, platform::Platform& api, PanelOptions options) {
    // The title is set first, so that the error box below already shows it.
    app.SetTitle(DefaultTitle(api.environment.ModulePath()));
    // A bad argument changes nothing: it is named, and the panel does not start.
    const commands::ParsedCommandLine line =
        commands::ParseCommandLine(api.environment.Arguments());
    if (!line.ok()) {
        (void)app.GetBackend().ShowMessageBox(nullptr, line.error, app.Title(),
                                              ui::mb::kOk | ui::mb::kIconError);
        return 0;
    }
    // When a running panel takes the request, this instance ends without creating any form.
    if (HandToRunningPanel(app, api, line.line.request)) return 0;
    try {
        app.CreateForm<TAudioMainForm>(api, options);
        app.CreateForm<shell::TAboutForm>();
        // The trace line is written once both forms exist, just before the message loop starts.
        StartTrace(api.system, options.createdTick).Done(L"Windows");
        app.Run();
    } catch (...) {
        // An exception from form creation or the message loop goes to the application's handler,
        // and the function still returns 0.
        app.HandleException();
    }
    return 0;
}

}  // namespace panel::frame
