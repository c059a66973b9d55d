// The bee's and the level meter's steps, like the speaker stage's, ask the window once per tick
// to repaint what they changed: the bee and the eight speakers that follow it, the meter's bar.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "panel/device/level_capture.h"
#include "panel/frame/main_form.h"
#include "panel/frame/program.h"
#include "panel/frame/tests/installed.h"
#include "panel/shell/about_form.h"
#include "platform/sim/sim_machine.h"
#include "ui/headless/headless_backend.h"

namespace panel::frame {
namespace {

using namespace testing;

class BatchedStepsTest : public ::testing::Test {
  protected:
    BatchedStepsTest() : api(machine.platform()), backend(machine.files()) {
        Install(machine);
        machine.environment().SetProgram(kProgram, L"");
        machine.device().Plug();
        app = std::make_unique<ui::TApplication>(backend);
        app->SetTitle(DefaultTitle(kProgram));
        form = &app->CreateForm<TAudioMainForm>(api, PanelOptions{});
        app->CreateForm<shell::TAboutForm>();
        app->Run();  // shown, the start-up's messages handled
    }
    std::size_t Requests() const { return backend.RepaintRequests(*form).size(); }

    platform::sim::SimMachine machine;
    platform::Platform api;
    ui::headless::HeadlessBackend backend;
    std::unique_ptr<ui::TApplication> app;
    TAudioMainForm* form = nullptr;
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
