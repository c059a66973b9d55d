// A loaded picture: its file, its pixel size and the backend's decoded data.
#pragma once

#include <memory>
#include <string>

#include "ui/geometry.h"

namespace ui {

// Decoded pixels as a backend keeps them (a GDI+ bitmap on Windows; nothing headless).
class PictureData {
  public:
    virtual ~PictureData() = default;
};

struct Picture {
    std::wstring fileName;
    Size size;
    std::shared_ptr<PictureData> data;

    bool Empty() const { return fileName.empty() && !data; }
    int Width() const { return size.width; }
    int Height() const { return size.height; }
};

}  // namespace ui
