// TImageList: a list of icons (pictures) used by the tray icon and the application.
#pragma once

#include <vector>

#include "ui/component.h"
#include "ui/picture.h"

namespace ui {

class TImageList : public TComponent {
  public:
    using TComponent::TComponent;
    std::wstring ClassName() const override { return L"TImageList"; }
    int Count() const { return static_cast<int>(icons_.size()); }
    // Adds a picture; its index.
    int AddIcon(const Picture& icon) {
        icons_.push_back(icon);
        return Count() - 1;
    }
    const Picture* Icon(int index) const {
        return index >= 0 && index < Count() ? &icons_[static_cast<std::size_t>(index)] : nullptr;
    }
    void Clear() { icons_.clear(); }

  private:
    std::vector<Picture> icons_;
};

}  // namespace ui
