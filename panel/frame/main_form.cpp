#include "panel/frame/main_form.h"

#include "foundation/system_helpers.h"
#include "panel/commands/command_line.h"
#include "panel/frame/demo_plug.h"
#include "panel/frame/panel_keys.h"
#include "panel/frame/panel_request_run.h"
#include "panel/frame/preset_hotkey_run.h"
#include "panel/frame/profile_menu.h"
#include "panel/frame/single_instance.h"
#include "panel/shell/caption_apply.h"
#include "panel/shell/shell_events.h"
#include "platform/sim/device/virtual_device.h"

namespace panel::frame {
namespace {

std::wstring FolderOf(const std::wstring& path) {
    const auto slash = path.find_last_of(L'\\');
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

// The messages after which a setting may show another value: presses and releases, moves of
// a drag, keys, requests of another instance, hotkeys and device changes.
bool MayChangeSettings(const ui::Message& message, const MainFormState& s) {
    switch (message.message) {
        case ui::msg::kLButtonDown:
        case ui::msg::kLButtonUp:
        case ui::msg::kKeyDown:
        case ui::msg::kCopyData:
        case ui::msg::kHotKey:
        case ui::msg::kDeviceChange:
            return true;
        case ui::msg::kMouseMove:
            return s.Dragging == 1;
        default:
            return false;
    }
}

platform::Platform WithHid(const platform::Platform& a, platform::Hid& hid) {
    return {a.files,          a.profile,        a.registry, a.environment, a.crypto,
            a.system,         a.deviceList,     a.shell,    a.resources,   hid,
            a.controlDevices, a.audioEndpoints, a.mixer,    a.waveIn,      a.services};
}

}  // namespace

TAudioMainForm::TAudioMainForm(ui::TComponent& app, platform::Platform& api, PanelOptions options)
    : ui::TForm(app, L"AudioMainForm"),
      hidCache_(api.hid),
      api_(WithHid(api, options.rememberHidInterface ? hidCache_ : api.hid)),
      options_(options),
      startTrace_(api.system, options.createdTick) {
    Design();
    WireEvents();
    startTrace_.Done(L"Design");
    const std::wstring programPath = api_.environment.ModulePath();
    state_.AppFolder = FolderOf(programPath);
    state_.ExitMessage = api_.system.RegisterMessage(kExitMessageName);
    state_.Device.OsClass =
        static_cast<std::uint8_t>(foundation::GetWindowsClass(api_.environment));
    foundation::LoadAudioConfig(api_, foundation::kAudioConfigFileName, programPath, state_.Config,
                                foundation::ConfigReader::ControlPanel);
    startTrace_.Done(L"Configuration");
    StartUp();
    FollowMotionFlags();
    UpdateMotionTimer();
    SetUpKeys(*this);
    // The window carries the application's name (taskbar, window lists), not shown on the skin.
    SetCaption(App().Title());
    if (options_.demo) {
        // Demo mode names itself in the tray hint and on the window.
        const std::wstring product =
            state_.Config.InstallAppTitle.empty() ? App().Title() : state_.Config.InstallAppTitle;
        TrayIcon->SetHint((TrayIcon->Hint().empty() ? product : TrayIcon->Hint()) + kDemoMark);
        DemoLabel = &Add<ui::TLabel>(L"DemoLabel");
        DemoLabel->SetTransparent(true);
        // In the status row, between the device status and the preset name, in a grey that
        // reads on the dark and on the light skin; its size scaled for the screen as the
        // language's captions are.
        const int points = shell::ScaledFontSize(
            9, shell::ScreenFactor(api_.environment.Screen().dpi, state_.Device.OsClass));
        DemoLabel->SetFont({L"Tahoma", points, 0x00A0A0A0, true});
        DemoLabel->SetCaption(product + kDemoMark);
        DemoLabel->SetBounds(330, 474, DemoLabel->Width(), DemoLabel->Height());
        if (options_.demoDevice != nullptr) AddDemoMenu(*options_.demoDevice);
    }
}

TAudioMainForm::~TAudioMainForm() = default;

void TAudioMainForm::UseAppearance(model::Appearance* appearance) {
    look_ = appearance != nullptr ? appearance : &skinLook_;
}

// Demo mode's tray submenu: the simulated device unplugged, plugged in, or plugged in without
// its extension driver; the current state carries the check mark. Any state is reached from any
// other: a plugged device is first unplugged. The window hears of it through WM_DEVICECHANGE,
// as from the system.
void TAudioMainForm::AddDemoMenu(platform::sim::VirtualDevice& device) {
    DemoMenu = &Add<ui::TMenuItem>(L"DemoMenu");
    DemoMenu->SetCaption(L"Demo");
    struct Entry {
        const wchar_t* name;
        const wchar_t* caption;
    };
    for (const Entry& e : {Entry{L"DemoUnplugMenu", L"Unplug the device"},
                           Entry{L"DemoPlugMenu", L"Plug the device in"},
                           Entry{L"DemoPlugNoDriverMenu", L"Plug in without its driver"}}) {
        auto& item = Add<ui::TMenuItem>(e.name);
        item.SetCaption(e.caption);
        const DemoPlug wanted = static_cast<DemoPlug>(DemoMenu->Count());
        item.OnClick = [this, &device, wanted](ui::TComponent&) {
            SetDemoPlug(device, wanted);
            CheckDemoPlug(device);
        };
        DemoMenu->AddItem(item);
    }
    CheckDemoPlug(device);
    PopupMenu->Items().RemoveItem(*CloseMenu);
    PopupMenu->Items().AddItem(*DemoMenu);
    PopupMenu->Items().AddItem(*CloseMenu);
}

void TAudioMainForm::CheckDemoPlug(platform::sim::VirtualDevice& device) {
    const DemoPlug now = CurrentDemoPlug(device);
    for (int i = 0; i < DemoMenu->Count(); ++i)
        DemoMenu->Item(i).SetChecked(static_cast<DemoPlug>(i) == now);
}

void TAudioMainForm::WireEvents() {
    using std::placeholders::_1;
    OnCreate = [this](ui::TComponent& s) { FormCreate(s); };
    OnActivate = [this](ui::TComponent& s) { FormActivate(s); };
    OnDestroy = [this](ui::TComponent& s) { FormDestroy(s); };
    auto press = [this](ui::TComponent& s, ui::MouseButton b, unsigned shift, int x, int y) {
        FormMouseDown(s, b, shift, x, y);
    };
    OnMouseDown = press;
    MainFormImage->OnMouseDown = press;
    MainLeftImage->OnMouseDown = press;
    DeviceActiveLabel->OnMouseDown = press;
    DeviceActiveImage->OnMouseDown = press;
    LogoImage->OnMouseDown = press;
    CloseImage->OnClick = [this](ui::TComponent& s) { CloseImageClick(s); };
    MinimizeImage->OnClick = [this](ui::TComponent& s) { MinimizeImageClick(s); };
    CloseMenu->OnClick = [this](ui::TComponent& s) { CloseMenuClick(s); };
    PopupMenu->OnPopup = [this](ui::TComponent&) { BuildProfileMenu(*this); };
    Timer->OnTimer = [this](ui::TComponent& s) { TimerTimer(s); };
    Find<ui::TCheckBox>(*this, L"BeeCheckBox")->OnClick = [this](ui::TComponent&) {
        StartStopBeeTest();
    };
    Find<ui::TTimer>(*this, L"BeeTimer")->OnTimer = [this](ui::TComponent&) { StepBee(); };
    Find<ui::TTimer>(*this, L"BeePlayTimer")->OnTimer = [this](ui::TComponent&) { LoopBeeSound(); };
    shell::WireShellEvents(*this);
}

void TAudioMainForm::FormCreate(ui::TComponent&) {
    App().OnMessage = [this](ui::Message& m, bool&) {
        switch (m.message) {
            case ui::msg::kMouseMove:
                ContinueDrag();
                break;
            case ui::msg::kLButtonDown:
                BeginDrag();
                break;
            case ui::msg::kLButtonUp:
                EndDrag();
                break;
            default:
                break;
        }
    };
    // The command line's request (the program refused a bad line before the window was made).
    const commands::ParsedCommandLine line =
        commands::ParseCommandLine(api_.environment.Arguments());
    const commands::PanelRequest request = WithFullProfilePath(
        api_.environment, line.ok() ? line.line.request : commands::PanelRequest{});
    instanceMutex_ = ClaimSingleInstance(App(), api_.system, request);
    // The first instance carries out its own request; a second one has handed it over.
    if (App().Terminated()) return;
    if (!request.Empty()) CarryOut(*this, request);
    RegisterPresetHotkey(*this);
}

void TAudioMainForm::FormActivate(ui::TComponent&) {
    if (api_.environment.CommandLine().find(kStartArgument) == std::wstring::npos) return;
    App().Minimize();
    GetBackend().ShowWindow(App().Handle(), ui::ShowCommand::Hide);
}

void TAudioMainForm::FormMouseDown(ui::TComponent&, ui::MouseButton button, unsigned, int, int) {
    if (button == ui::MouseButton::Left) {
        GetBackend().ReleaseCapture();
        Perform(ui::msg::kSysCommand, ui::kScDragMove, 0);
        App().ProcessMessages();
    } else if (button == ui::MouseButton::Right) {
        Close();
    }
}

void TAudioMainForm::FormDestroy(ui::TComponent&) {
    api_.system.DebugOutput(L"==> TAudioMainForm::FormDestroy\n");
    UnregisterPresetHotkey(*this);
    App().Guard([this] { ShutDown(); });
}

void TAudioMainForm::CloseImageClick(ui::TComponent&) {
    TrayIcon->Minimize();
}

void TAudioMainForm::MinimizeImageClick(ui::TComponent&) {
    App().Minimize();
}

void TAudioMainForm::CloseMenuClick(ui::TComponent&) {
    Close();
}

void TAudioMainForm::WndProc(ui::Message& message) {
    if (state_.ExitMessage != 0 && message.message == state_.ExitMessage) {
        Perform(ui::msg::kClose, 0, 0);
    }
    ui::TForm::WndProc(message);
    // The one place where what screen readers read of the controls follows the settings,
    // whichever way they were changed.
    if (MayChangeSettings(message, state_)) RefreshAccessibility(*this);
}

void TAudioMainForm::Dispatch(ui::Message& message) {
    switch (message.message) {
        case ui::msg::kDeviceChange:
            DeviceChange(message);
            return;
        case ui::msg::kWimData:
            WaveInData(message);
            return;
        case ui::msg::kCopyData:
            ReceiveRequest(*this, message);
            return;
        case ui::msg::kHotKey:
            PresetHotkeyPressed(*this, message);
            return;
        default:
            ui::TForm::Dispatch(message);
            return;
    }
}

}  // namespace panel::frame
