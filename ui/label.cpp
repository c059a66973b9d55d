/*
 * TLabel and TBevel setters store a property and call Changed. The caption, font and wrap setters
 * also run AdjustSize, which has the backend measure the caption when auto-size is on. Each font
 * setter copies the current font, changes one field and passes it through SetFont.
 */
#include "ui/label.h"

#include "ui/backend.h"

namespace ui {

TLabel::TLabel(TComponent& owner, std::wstring name) : TGraphicControl(owner, std::move(name)) {
    SetBoundsQuietly(0, 0, 65, 17);
}

void TLabel::SetCaption(const std::wstring& caption) {
    // An unchanged caption returns early, so there is no repaint and no new measurement.
    if (caption == caption_) return;
    caption_ = caption;
    Changed();
    AdjustSize();
}

void TLabel::SetFont(const TFont& font) {
    font_ = font;
    Changed();
    AdjustSize();
}

void TLabel::SetFontName(const std::wstring& name) {
    TFont f = font_;
    f.name = name;
    SetFont(f);
}

void TLabel::SetFontSize(int points) {
    TFont f = font_;
    f.size = points;
    SetFont(f);
}

void TLabel::SetFontColor(TColor color) {
    TFont f = font_;
    f.color = color;
    SetFont(f);
}

void TLabel::SetWordWrap(bool on) {
    wordWrap_ = on;
    Changed();
    AdjustSize();
}

void TLabel::SetTransparent(bool on) {
    transparent_ = on;
    Changed();
}

void TLabel::SetColor(TColor color) {
    color_ = color;
    Changed();
}

void TLabel::SetAutoSize(bool on) {
    autoSize_ = on;
    AdjustSize();
}

void TLabel::SetAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    Changed();
}

void TLabel::AdjustSize() {
    if (!autoSize_) return;
    // A word-wrapped label keeps its width and grows or shrinks in height.
    const Size extent = GetBackend().MeasureText(font_, caption_, wordWrap_ ? Width() : 0);
    // Without wrapping both sides come from the measured extent, so a caption measured at 120×14
    // makes the label 120×14. With wrapping only the height follows, so an 80-wide label measured
    // at 80×42 becomes 80×42.
    SetBounds(Left(), Top(), wordWrap_ ? Width() : extent.width, extent.height);
}

TBevel::TBevel(TComponent& owner, std::wstring name) : TGraphicControl(owner, std::move(name)) {
    SetBoundsQuietly(0, 0, 50, 50);
}

void TBevel::SetShape(BevelShape shape) {
    shape_ = shape;
    Changed();
}

void TBevel::SetRaised(bool raised) {
    raised_ = raised;
    Changed();
}

}  // namespace ui
