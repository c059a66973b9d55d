// TLabel: a caption drawn by the form in a font and colour; TBevel: a drawn frame or line.
#pragma once

#include <cstdint>
#include <string>

#include "ui/component.h"

namespace ui {

// Colours are Windows colour values 0x00BBGGRR.
using TColor = std::uint32_t;
inline constexpr TColor kClBlack = 0x000000;
inline constexpr TColor kClWhite = 0xFFFFFF;
// The default label background, which color_ starts with.
inline constexpr TColor kClBtnFace = 0xF0F0F0;

// Compared field by field through the defaulted ==; TLabel::SetFont does not use it, so setting an
// equal font still repaints and re-measures.
struct TFont {
    std::wstring name = L"Tahoma";
    int size = 8;  // points
    TColor color = kClBlack;
    bool bold = false;
    friend bool operator==(const TFont&, const TFont&) = default;
};

enum class TextAlignment { Left, Right, Center };

// Drawn by its form rather than in a window of its own; with auto-size on (the default) its size
// follows the measured caption.
class TLabel : public TGraphicControl {
  public:
    TLabel(TComponent& owner, std::wstring name);
    std::wstring ClassName() const override { return L"TLabel"; }

    const std::wstring& Caption() const { return caption_; }
    void SetCaption(const std::wstring& caption);
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);
    void SetFontName(const std::wstring& name);
    void SetFontSize(int points);
    void SetFontColor(TColor color);
    bool WordWrap() const { return wordWrap_; }
    // Turning wrap on keeps the current width and fits the height to the text.
    void SetWordWrap(bool on);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    bool AutoSize() const { return autoSize_; }
    // Turning auto-size on measures at once; turning it off keeps the current size.
    void SetAutoSize(bool on);
    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment);

  private:
    void AdjustSize();

    std::wstring caption_;
    TFont font_;
    bool wordWrap_ = false;
    bool transparent_ = false;
    TColor color_ = kClBtnFace;
    // On by default, so a new label's 65×17 constructor bounds are replaced by its caption's
    // measured size as soon as the caption is set.
    bool autoSize_ = true;
    TextAlignment alignment_ = TextAlignment::Left;
};

enum class BevelShape { Box, Frame, TopLine, BottomLine, LeftLine, RightLine };

// Stores only its shape and raised flag; each change calls Changed so the form repaints it.
class TBevel : public TGraphicControl {
  public:
    TBevel(TComponent& owner, std::wstring name);
    std::wstring ClassName() const override { return L"TBevel"; }
    BevelShape Shape() const { return shape_; }
    void SetShape(BevelShape shape);
    bool Raised() const { return raised_; }
    void SetRaised(bool raised);

  private:
    BevelShape shape_ = BevelShape::Box;
    bool raised_ = false;
};

}  // namespace ui
