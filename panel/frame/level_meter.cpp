// The microphone's level meter: each filled capture buffer sets its width.
#include <optional>

#include "panel/device/level_capture.h"
#include "panel/frame/main_form.h"

namespace panel::frame {

// A filled level-capture buffer: the meter follows it, then the inherited dispatcher runs.
void TAudioMainForm::WaveInData(ui::Message& message) {
    const auto capture = static_cast<platform::Handle>(message.wParam);
    const auto header = static_cast<std::uintptr_t>(message.lParam);
    const ui::PaintBatch repaintOnce(*this);
    if (std::optional<int> width = device::OnLevelData(api_.waveIn, state_.Device, capture, header,
                                                       state_.Skin.geometry.micProgressLength))
        MicProgressImage->SetWidth(*width);
    ui::TForm::Dispatch(message);
}

}  // namespace panel::frame
