// TAudioMainForm: the control panel's borderless, skinned main window. It owns the panel's
// state and ports and is the PanelContext the sound model and the window shell work on: it
// routes the shell's events to the sound model. It runs the start-up sequence in its
// constructor and the shutdown when it is destroyed, keeps the program to one instance,
// honours "-start", closes itself on the installer's exit message, and routes device-change
// and wave-input messages.
#pragma once

#include <memory>
#include <string>

#include "panel/device/device_change.h"
#include "panel/device/hid_cache.h"
#include "panel/frame/panel_options.h"
#include "panel/frame/start_trace.h"
#include "panel/model/panel_context.h"
#include "panel/shell/appearance.h"
#include "platform/platform.h"
#include "ui/ui.h"

namespace panel::frame {

using model::Bounded;
using model::DeviceStateKind;
using model::DragTarget;
using model::Find;
using model::kNameLimit;
using model::kStatusLimit;
using model::MainFormState;
using model::SpeakerRecord;

inline constexpr const wchar_t* kExitMessageName = L"WM_Vyre7AxxAPP_EXIT";
inline constexpr const wchar_t* kStartArgument = L"-start";

class TAudioMainForm : public ui::TForm, public model::PanelContext {
  public:
    TAudioMainForm(ui::TComponent& app, platform::Platform& api, PanelOptions options);
    ~TAudioMainForm() override;

    std::wstring ClassName() const override { return L"TAudioMainForm"; }

    MainFormState& State() override { return state_; }
    const MainFormState& State() const override { return state_; }
    platform::Platform& Api() override { return api_; }
    ui::TForm& MainWindow() override { return *this; }
    const ui::TForm& MainWindow() const override { return *this; }
    model::Appearance& Look() const override { return *look_; }
    const PanelOptions& Options() const { return options_; }
    // The sound controls show their state through `appearance` instead of the skin's records
    // (nullptr: the skin's records again).
    void UseAppearance(model::Appearance* appearance);

    // The shell's events, routed to the sound model.
    void SettingPressed(int tag) override;
    void SaveClicked() override;
    void LoadClicked() override;
    void ResetClicked(int tag) override;
    void SkinChanged() override;
    void ShowPage(int page) override;

    // Designed components the frame itself uses.
    ui::TImage* MainFormImage = nullptr;
    ui::TImage* MainLeftImage = nullptr;
    ui::TImage* CloseImage = nullptr;
    ui::TImage* MinimizeImage = nullptr;
    ui::TImage* LogoImage = nullptr;
    ui::TImage* DeviceActiveImage = nullptr;
    ui::TLabel* DeviceActiveLabel = nullptr;
    ui::TImage* MicProgressImage = nullptr;
    ui::TLabel* DemoLabel = nullptr;  // present in demo mode only
    ui::TTimer* Timer = nullptr;
    ui::TCTrayIcon* TrayIcon = nullptr;
    ui::TPopupMenu* PopupMenu = nullptr;
    ui::TMenuItem* LanguageMenu = nullptr;
    ui::TMenuItem* SkinMenu = nullptr;
    ui::TMenuItem* ProfileMenu = nullptr;
    ui::TMenuItem* CloseMenu = nullptr;
    ui::TMenuItem* DemoMenu = nullptr;  // demo mode with its device only
    ui::TImageList* ImageList = nullptr;

    // Event handlers.
    void FormCreate(ui::TComponent& sender);
    void FormActivate(ui::TComponent& sender);
    void FormMouseDown(ui::TComponent& sender, ui::MouseButton button, unsigned shift, int x,
                       int y);
    void FormDestroy(ui::TComponent& sender);
    void TimerTimer(ui::TComponent& sender);
    void CloseImageClick(ui::TComponent& sender);
    void MinimizeImageClick(ui::TComponent& sender);
    void CloseMenuClick(ui::TComponent& sender);

    // The window procedure: the exit message closes the window.
    void WndProc(ui::Message& message) override;
    // The message map: device changes and wave-input data.
    void Dispatch(ui::Message& message) override;

    // The start-up and shutdown sequences and the handlers they come with.
    void StartUp();
    void ShutDown();
    void DeviceChange(ui::Message& message);
    void WaveInData(ui::Message& message);
    void BeginDrag();
    void ContinueDrag();
    void EndDrag();
    void OnDeviceArrival(const device::DeviceChangeRecord& record);
    void OnDeviceRemoval(const device::DeviceChangeRecord& record);
    // The animation timer runs only while a motion flag is set and the device is active.
    bool AnimationWanted() const;
    void UpdateMotionTimer();
    void FollowMotionFlags();
    // The test beep.
    void StartStopBeeTest();
    void StepBee();
    void LoopBeeSound();

  private:
    void Design();
    void WireEvents();
    void AddDemoMenu(platform::sim::VirtualDevice& device);
    // The Demo menu's check mark on the device's current state.
    void CheckDemoPlug(platform::sim::VirtualDevice& device);

    // The HID port remembers the chip's interface between writes (unless the options say not
    // to); api_ is the given set of ports with that HID port.
    device::HidCache hidCache_;
    platform::Platform api_;
    PanelOptions options_;
    StartTrace startTrace_;
    MainFormState state_;
    shell::SkinAppearance skinLook_;
    model::Appearance* look_ = &skinLook_;
    std::unique_ptr<platform::NamedMutex> instanceMutex_;
};

}  // namespace panel::frame
