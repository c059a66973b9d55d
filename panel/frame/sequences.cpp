// The start-up and shutdown sequences, device-change handling and knob dragging are filled
// in here as the panel grows; wave-input data already moves the level meter.
#include "panel/frame/main_form.h"

#include <optional>

#include "panel/device/level_capture.h"

namespace panel::frame {

void TAudioMainForm::StartUp() {}
void TAudioMainForm::ShutDown() {}
void TAudioMainForm::DeviceChange(ui::Message&) {}

// A filled level-capture buffer: the meter follows it, then the inherited dispatcher runs.
void TAudioMainForm::WaveInData(ui::Message& message) {
    const auto capture = static_cast<platform::Handle>(message.wParam);
    const auto header = static_cast<std::uintptr_t>(message.lParam);
    if (std::optional<int> width = device::OnLevelData(api_.waveIn, state_.Device, capture, header,
                                                       state_.MicProgressLength))
        MicProgressImage->SetWidth(*width);
    ui::TForm::Dispatch(message);
}

void TAudioMainForm::BeginDrag() {}
void TAudioMainForm::ContinueDrag() {}
void TAudioMainForm::EndDrag() {}

}  // namespace panel::frame
