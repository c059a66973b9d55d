// TMainForm: the installer's wizard window. For now it shows itself with its buttons and ends
// the program when it is closed.
#pragma once

#include "ui/ui.h"

namespace setup {

inline constexpr const wchar_t* kSetupTitle = L"Vyre 7.1 USB Audio Setup";

class TMainForm : public ui::TForm {
  public:
    explicit TMainForm(ui::TComponent& app);
    std::wstring ClassName() const override { return L"TMainForm"; }

    ui::TBitBtn* NextBitBtn = nullptr;
    ui::TBitBtn* CancelBitBtn = nullptr;

    void CancelBitBtnClick(ui::TComponent& sender);
};

}  // namespace setup
