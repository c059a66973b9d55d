// TAboutForm: the About window, a small dialog centred on the main window with the product
// text and logo. Its content is filled by the About button.
#pragma once

#include "ui/ui.h"

namespace panel::frame {

class TAboutForm : public ui::TForm {
  public:
    explicit TAboutForm(ui::TComponent& app);
    std::wstring ClassName() const override { return L"TAboutForm"; }

    ui::TLabel* AboutLabel = nullptr;
    ui::TImage* LOGOVYImage = nullptr;
};

}  // namespace panel::frame
