/*
 * TImage keeps a picture and its drawing flags; setters store the value and call Changed, and
 * picture or auto-size changes resize the control through FitToPicture.
 */
#include "ui/image.h"

#include "ui/backend.h"

namespace ui {

TImage::TImage(TComponent& owner, std::wstring name) : TGraphicControl(owner, std::move(name)) {
    SetBoundsQuietly(0, 0, 105, 105);
}

void TImage::LoadPicture(const std::wstring& path) {
    SetPicture(GetBackend().LoadPicture(path));
}

void TImage::SetPicture(Picture picture) {
    picture_ = std::move(picture);
    Changed();
    FitToPicture();
}

void TImage::SetAutoSize(bool on) {
    autoSize_ = on;
    FitToPicture();
}

void TImage::SetStretch(bool on) {
    stretch_ = on;
    Changed();
}

void TImage::SetTransparent(bool on) {
    transparent_ = on;
    Changed();
}

void TImage::FitToPicture() {
    // An empty picture leaves the bounds untouched, so clearing an auto-sized image keeps its last
    // size.
    if (autoSize_ && picture_.Width() > 0 && picture_.Height() > 0) {
        SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
    }
}

}  // namespace ui
