// TBackgroundForm: the borderless window that covers the screen with the installer's picture.
// It is the application's main window: closing it ends the program. Showing it shows the
// wizard.
#pragma once

#include <string>

#include "platform/platform.h"
#include "ui/ui.h"

namespace setup {

class TMainForm;

class TBackgroundForm : public ui::TForm {
  public:
    TBackgroundForm(ui::TComponent& app, platform::Platform& api);
    std::wstring ClassName() const override { return L"TBackgroundForm"; }

    ui::TImage* Image = nullptr;

    void FormShow(ui::TComponent& sender);
    void FormClose(ui::TComponent& sender, ui::CloseAction& action);
    void Dispatch(ui::Message& message) override;

    // Posted to itself at the end of the show handling and when it is activated while the
    // wizard shows: show the wizard, in front of the background.
    static constexpr std::uint32_t kShowWizard = ui::msg::kUser + 0x10;

    // The wizard shown in front of the background.
    void SetWizard(TMainForm* wizard) { wizard_ = wizard; }

    const std::wstring& ProgramFolder() const { return programFolder_; }
    int WindowWidth() const { return width_; }
    int WindowHeight() const { return height_; }
    const std::wstring& PictureFileName() const { return pictureFileName_; }

  private:
    platform::Platform& api_;
    TMainForm* wizard_ = nullptr;
    std::wstring programFolder_;
    int width_ = 0;
    int height_ = 0;
    std::wstring pictureFileName_;
};

}  // namespace setup
