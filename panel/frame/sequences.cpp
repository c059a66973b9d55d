// The start-up and shutdown sequences, device-change and wave-input handling and knob
// dragging run at these places; they are filled in as those parts of the panel land.
#include "panel/frame/main_form.h"

namespace panel::frame {

void TAudioMainForm::StartUp() {}
void TAudioMainForm::ShutDown() {}
void TAudioMainForm::DeviceChange(ui::Message&) {}
void TAudioMainForm::WaveInData(ui::Message&) {}
void TAudioMainForm::BeginDrag() {}
void TAudioMainForm::ContinueDrag() {}
void TAudioMainForm::EndDrag() {}

}  // namespace panel::frame
