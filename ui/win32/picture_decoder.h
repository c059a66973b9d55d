// Decodes pictures on a thread of its own, so that a window's first paint finds them ready: the
// paint takes the pictures from the front of its list as it draws them (decoding any that are
// not ready itself), this thread from the back, and the two meet in between.
#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "ui/win32/gdiplus_pictures.h"

namespace ui::win32 {

class PictureDecoder {
  public:
    PictureDecoder() = default;
    ~PictureDecoder() { Stop(); }
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Decodes these pictures (in paint order), last first; a former list still being decoded
    // is given up. The pictures are held until decoded or given up.
    void Start(std::vector<std::shared_ptr<const GdiplusPicture>> pictures);
    // Gives up what is left and returns once the picture being decoded is done.
    void Stop();
    // Waits until every picture of the list is decoded (tests).
    void Finish();

  private:
    std::thread worker_;
    std::atomic<bool> stop_ = false;
};

}  // namespace ui::win32
