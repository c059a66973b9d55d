// The main window's shutdown sequence.
#include "panel/device/ext_channel.h"
#include "panel/device/hid_channel.h"
#include "panel/device/level_capture.h"
#include "panel/frame/main_form.h"
#include "panel/sound/profiles.h"
#include "panel/sound/sound_startup.h"
#include "panel/sound/speaker_stage.h"

namespace panel::frame {

// Shutdown: the last state saved first, then the device left neutral.
void TAudioMainForm::ShutDown() {
    MainFormState& s = state_;
    Timer->SetEnabled(false);
    (void)sound::SaveLastProfile(*this);
    if (auto* player = Find<ui::TMediaPlayer>(*this, L"MediaPlayer")) player->Close();
    sound::ReturnToNeutral(*this);
    device::HidHandle fresh = device::HidOpen(api_.hid, s.Device.VendorId, s.Device.ProductId);
    if (fresh) {
        (void)device::HidWriteRegister(api_.hid, fresh.get(), 0x100, 0);
        (void)device::ExtSetEffect(api_, s.Device, 0);
        s.Virtual7ch1Enable = 0;
        (void)sound::ResetStageLayout(*this);
        (void)device::HidCommit(api_.hid, fresh.get());
        fresh.reset();
        s.Device.HidDevice.reset();
    }
    // A level capture still running (the Mic page shown at exit) is stopped and closed.
    device::StopLevelCapture(api_.waveIn, s.Device);
    hidCache_.Forget();  // the HID handles kept between writes are closed too
}

}  // namespace panel::frame
