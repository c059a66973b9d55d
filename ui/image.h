// TImage: a picture drawn by the form, loaded from a file by its extension.
#pragma once

#include "ui/component.h"
#include "ui/picture.h"

namespace ui {

class TImage : public TGraphicControl {
  public:
    TImage(TComponent& owner, std::wstring name);
    std::wstring ClassName() const override { return L"TImage"; }

    const Picture& GetPicture() const { return picture_; }
    // Loads by file extension; raises ui::Error and keeps the old picture when it fails.
    void LoadPicture(const std::wstring& path);
    void SetPicture(Picture picture);
    void ClearPicture() { SetPicture({}); }

    // Auto-size: the control takes the picture's size.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    // Stretch: the picture fills the control; otherwise it is drawn at its size at the top left.
    bool Stretch() const { return stretch_; }
    void SetStretch(bool on);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);

  private:
    void FitToPicture();

    Picture picture_;
    bool autoSize_ = false;
    bool stretch_ = false;
    bool transparent_ = false;
};

}  // namespace ui
