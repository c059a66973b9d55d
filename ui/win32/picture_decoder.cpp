/*
 * Decodes pictures on one worker thread, taking the list from its back. Start first ends any
 * former worker through Stop, which raises the flag checked between pictures and joins. Finish
 * joins without raising that flag.
 */
#include "ui/win32/picture_decoder.h"

namespace ui::win32 {

void PictureDecoder::Start(std::vector<std::shared_ptr<const GdiplusPicture>> pictures) {
    Stop();
    std::erase_if(pictures, [](const auto& p) { return !p || p->Decoded(); });
    if (pictures.empty()) return;
    // GDI+ is started here, not by two threads at once.
    GdiplusSession::Need();
    stop_ = false;
    worker_ = std::thread([this, pictures = std::move(pictures)] {
        for (auto it = pictures.rbegin(); it != pictures.rend() && !stop_; ++it)
            (void)(*it)->Pixels();
    });
}

void PictureDecoder::Stop() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

void PictureDecoder::Finish() {
    if (worker_.joinable()) worker_.join();
}

}  // namespace ui::win32
