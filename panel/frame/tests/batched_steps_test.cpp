// The bee's and the level meter's steps, like the speaker stage's, ask the window once per tick
// to repaint what they changed: the bee and the eight speakers that follow it, the meter's bar.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "panel/device/level_capture.h"
#include "panel/frame/main_form.h"
#include "panel/frame/program.h"
#include "panel/frame/tests/running_panel.h"
#include "panel/shell/about_form.h"
#include "platform/sim/sim_machine.h"
#include "ui/headless/headless_backend.h"

namespace panel::frame {
namespace {

using namespace testing;

// The test hands the wave-input messages over itself.
class BatchedStepsTest : public ::testing::Test, protected RunningPanel {
  protected:
    BatchedStepsTest() : RunningPanel({}, false) {}
    std::size_t Requests() const { return backend.RepaintRequests(*form).size(); }
};

TEST_F(BatchedStepsTest, EachBeeTickIsOneRepaintRequest) {
    auto* box = Find<ui::TCheckBox>(*form, L"BeeCheckBox");
    box->SetChecked(true);
    auto& timer = *Find<ui::TTimer>(*form, L"BeeTimer");
    ASSERT_TRUE(timer.Enabled());
    for (int tick = 0; tick < 90; ++tick) {  // a quarter turn
        const std::size_t before = Requests();
        backend.FireTimer(timer);
        // The bee moves a degree a tick, far enough from the centre to move a pixel each time.
        EXPECT_EQ(Requests(), before + 1) << "tick " << tick;
    }
    box->SetChecked(false);
}

TEST_F(BatchedStepsTest, EachFilledBufferMovesTheLevelMeterInOneRepaintRequest) {
    device::DeviceState& device = form->State().Device;
    form->State().Skin.geometry.micProgressLength = 200;
    auto deliver = [&] {
        for (const auto& m : machine.device().waveIn().TakeMessages())
            form->Perform(ui::msg::kWimData, m.waveIn, static_cast<std::intptr_t>(m.header));
    };
    deliver();  // the buffers of the start-up's microphone read-back
    device::StartLevelCapture(api.waveIn, device, form->Handle());
    ASSERT_NE(device.WaveIn, 0u);
    const std::vector<std::uint8_t> loud{96, 160}, silent{128};
    for (int buffer = 0; buffer < 10; ++buffer) {
        machine.device().capture().SetSamples(buffer % 2 == 0 ? loud : silent);
        ASSERT_EQ(machine.device().waveIn().Record(), 1);
        const int width = form->MicProgressImage->Width();
        const std::size_t before = Requests();
        deliver();
        ASSERT_NE(form->MicProgressImage->Width(), width) << "buffer " << buffer;
        EXPECT_EQ(Requests(), before + 1) << "buffer " << buffer;
    }
    device::StopLevelCapture(api.waveIn, device);
    deliver();
}

}  // namespace
}  // namespace panel::frame
