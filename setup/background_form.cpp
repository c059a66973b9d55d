#include "setup/background_form.h"

#include "foundation/audio_config.h"
#include "foundation/debug_trace.h"
#include "foundation/int_conversion.h"
#include "foundation/profile_values.h"
#include "foundation/read_bounds.h"
#include "setup/setup_form.h"

namespace setup {
namespace {

constexpr const wchar_t* kInstallSection = L"Install";

}  // namespace

TBackgroundForm::TBackgroundForm(ui::TComponent& app, platform::Platform& api)
    : ui::TForm(app, L"BackgroundForm"), api_(api) {
    SetBorderStyle(ui::BorderStyle::None);
    SetSystemMenu(false);
    SetPosition(ui::FormPosition::ScreenCenter);
    Image = &Add<ui::TImage>(L"Image");
    Image->SetStretch(true);
    OnShow = [this](ui::TComponent& s) { FormShow(s); };
    OnClose = [this](ui::TComponent& s, ui::CloseAction& a) { FormClose(s, a); };
    // A click on the background activates it, and the system raises it over the wizard: the
    // wizard is brought back to the front (from the queue, once the activation is done).
    OnActivate = [this](ui::TComponent&) {
        if (wizard_ && wizard_->Visible()) (void)Post(kShowWizard, 0, 0);
    };

    foundation::TraceEnter(api_.system, L"TBackgroundForm::TBackgroundForm");
    const std::wstring path = api_.environment.ModulePath();
    const auto slash = path.rfind(L'\\');
    programFolder_ = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
    const std::wstring config = programFolder_ + foundation::kAudioConfigFileName;
    std::wstring width, height;
    (void)foundation::ReadIniString(api_.profile, config, kInstallSection, L"BackgroundWidth",
                                    width);
    (void)foundation::ReadIniString(api_.profile, config, kInstallSection, L"BackgroundHeight",
                                    height);
    width_ = foundation::bounds::Size(foundation::LenientToInt(width));
    height_ = foundation::bounds::Size(foundation::LenientToInt(height));
    if (width_ == 0 || height_ == 0) {
        const platform::ScreenInfo screen = api_.environment.Screen();
        width_ = screen.width;
        height_ = screen.height;
    }
    SetClientSize(width_, height_);
    Image->SetBounds(0, 0, width_, height_);
}

void TBackgroundForm::FormShow(ui::TComponent&) {
    App().Guard([this] {
        foundation::TraceEnter(api_.system, L"TBackgroundForm::FormShow");
        (void)foundation::ReadIniString(
            api_.profile, programFolder_ + foundation::kAudioConfigFileName, kInstallSection,
            L"InstallBackgroundFileName", pictureFileName_);
        Image->LoadPicture(programFolder_ + pictureFileName_);
        // The window comes to the front once its show handling is done: the wizard is shown
        // from the queue, after that, so that it lies in front of the background.
        if (!Post(kShowWizard, 0, 0) && wizard_) wizard_->Show();
    });
}

void TBackgroundForm::Dispatch(ui::Message& message) {
    if (message.message == kShowWizard) {
        if (wizard_) wizard_->Show();
        return;
    }
    ui::TForm::Dispatch(message);
}

void TBackgroundForm::FormClose(ui::TComponent&, ui::CloseAction& action) {
    // The program ends with this window: not while the install worker runs.
    if (wizard_ && wizard_->WorkerRunning()) {
        wizard_->DeferClose();
        action = ui::CloseAction::None;
    }
}

}  // namespace setup
