#include "panel/device/level_capture.h"

#include <gtest/gtest.h>

#include "panel/device/tests/device_fixture.h"

namespace panel::device::testing {
namespace {

constexpr platform::Handle kWindow = 0x4242;

TEST(MeasureLevelTest, MeterFollowsTheLevelTable) {
    struct Case {
        int length;
        std::uint8_t low, high;  // alternating samples
        unsigned level;
        std::optional<int> width;
    } cases[] = {
        {200, 128, 128, 0, 0},     // silence: level 0, width 0
        {200, 96, 160, 100, 198},  // average 32: widths 10 .. 198, 202 would pass 200
        {200, 127, 129, 3, 18},    // average 1: level 3
        {9, 0, 255, 17, {}},       // a meter shorter than 10 stays as it is
        {10, 0, 255, 19, 10},     {14, 127, 129, 0, 0},  // level 28 / 128 rounds down to 0
    };
    for (const Case& c : cases) {
        CaptureBuffer buffer;
        for (std::size_t i = 0; i < buffer.data.size(); ++i)
            buffer.data[i] = i % 2 ? c.high : c.low;
        LevelReading reading = MeasureLevel(buffer, c.length);
        EXPECT_EQ(reading.level, c.level) << c.length << " " << int(c.low);
        EXPECT_EQ(reading.width, c.width) << c.length << " " << int(c.low);
    }
}

class LevelCaptureTest : public DeviceTest {
  protected:
    platform::sim::SimWaveIn& waveIn() { return device().waveIn(); }
    // Delivers every pending MM_WIM_DATA to the handler; returns the last width set.
    std::optional<int> Deliver(int length = 200) {
        std::optional<int> last;
        for (const auto& message : waveIn().TakeMessages()) {
            EXPECT_EQ(message.window, kWindow);
            if (auto width =
                    OnLevelData(api_.waveIn, state_, message.waveIn, message.header, length))
                last = width;
        }
        return last;
    }
};

TEST_F(LevelCaptureTest, BuffersAreMeasuredAndRequeuedWhileTheCaptureRuns) {
    device().capture().SetSamples({96, 160});
    StartLevelCapture(api_.waveIn, state_, kWindow);
    ASSERT_NE(state_.WaveIn, 0u);
    ASSERT_EQ(state_.CaptureBuffers.size(), 2u);
    for (int round = 0; round < 5; ++round) {
        EXPECT_EQ(waveIn().Record(), 1);
        EXPECT_EQ(Deliver(), 198);
    }
    EXPECT_EQ(state_.MeterWidth, 198);
    EXPECT_EQ(state_.Level, 100u);
    StopLevelCapture(api_.waveIn, state_);
    EXPECT_EQ(state_.WaveIn, 0u);
    EXPECT_EQ(waveIn().openCaptures(), 0u);
    Deliver();  // the buffers the reset handed back are freed as they arrive
    EXPECT_TRUE(state_.CaptureBuffers.empty());
    EXPECT_EQ(machine_.OpenHandles(), 0u);
}

TEST_F(LevelCaptureTest, LateBuffersAfterAStopAreFreedWithoutBeingMeasured) {
    device().capture().SetSamples({0, 255});
    StartLevelCapture(api_.waveIn, state_, kWindow);
    EXPECT_EQ(waveIn().Record(), 1);        // one filled buffer waits in the queue
    StopLevelCapture(api_.waveIn, state_);  // the reset hands the other one back
    EXPECT_EQ(waveIn().Record(), 0);
    EXPECT_EQ(state_.CaptureBuffers.size(), 2u);  // kept until the driver's messages arrive
    state_.MeterWidth = 55;
    auto late = waveIn().TakeMessages();
    ASSERT_EQ(late.size(), 2u);
    for (const auto& message : late)
        EXPECT_EQ(OnLevelData(api_.waveIn, state_, message.waveIn, message.header, 200),
                  std::nullopt);
    EXPECT_EQ(state_.MeterWidth, 55);
    EXPECT_TRUE(state_.CaptureBuffers.empty());
    EXPECT_EQ(machine_.OpenHandles(), 0u);
    // A repeated message names nothing of ours any more.
    EXPECT_EQ(OnLevelData(api_.waveIn, state_, late[0].waveIn, late[0].header, 200), std::nullopt);
}

TEST_F(LevelCaptureTest, LateBuffersOfAStoppedCaptureDoNotReachAQuickRestart) {
    device().capture().SetSamples({0, 255});  // loud: a measured buffer moves the meter
    StartLevelCapture(api_.waveIn, state_, kWindow);
    EXPECT_EQ(waveIn().Record(), 1);
    StopLevelCapture(api_.waveIn, state_);
    auto late = waveIn().TakeMessages();  // still on their way while the page is chosen again
    ASSERT_EQ(late.size(), 2u);
    StartLevelCapture(api_.waveIn, state_, kWindow);
    ASSERT_NE(state_.WaveIn, 0u);
    for (const auto& buffer : state_.CaptureBuffers)
        if (!buffer->stopped) {
            EXPECT_NE(buffer->header, late[0].header);
            EXPECT_NE(buffer->header, late[1].header);
        }
    state_.MeterWidth = 55;
    for (const auto& message : late)
        EXPECT_EQ(OnLevelData(api_.waveIn, state_, message.waveIn, message.header, 200),
                  std::nullopt);
    EXPECT_EQ(state_.MeterWidth, 55);
    ASSERT_EQ(state_.CaptureBuffers.size(), 2u);  // the new capture's
    // Each of the new capture's buffers is queued exactly once.
    EXPECT_EQ(waveIn().Record(), 1);
    EXPECT_EQ(waveIn().Record(), 1);
    EXPECT_EQ(waveIn().Record(), 0);
    EXPECT_EQ(Deliver(), 198);
    StopLevelCapture(api_.waveIn, state_);
    Deliver();
    EXPECT_EQ(machine_.OpenHandles(), 0u);
}

TEST_F(LevelCaptureTest, AnAbandonedCaptureIsMeasuredNotRequeuedAndFreedWhenBack) {
    device().capture().SetSamples({127, 129});
    StartLevelCapture(api_.waveIn, state_, kWindow);
    EXPECT_EQ(waveIn().Record(), 1);
    const platform::Handle abandoned = state_.WaveIn;
    AbandonLevelCapture(state_);  // the device went away
    EXPECT_EQ(state_.WaveIn, 0u);
    EXPECT_EQ(Deliver(), 18);
    EXPECT_EQ(state_.CaptureBuffers.size(), 1u);
    // The next start opens a fresh capture beside the abandoned one.
    StartLevelCapture(api_.waveIn, state_, kWindow);
    EXPECT_NE(state_.WaveIn, abandoned);
    EXPECT_EQ(waveIn().openCaptures(), 2u);
    EXPECT_EQ(waveIn().Record(), 2);  // the abandoned capture's second buffer, and a new one
    Deliver();
    // The abandoned capture's last buffer is back: freed, and the capture closed.
    EXPECT_EQ(waveIn().openCaptures(), 1u);
    EXPECT_EQ(state_.CaptureBuffers.size(), 2u);
    for (const auto& buffer : state_.CaptureBuffers)
        EXPECT_EQ(buffer->waveIn, state_.WaveIn);
    StopLevelCapture(api_.waveIn, state_);
    Deliver();
    EXPECT_TRUE(state_.CaptureBuffers.empty());
    EXPECT_EQ(machine_.OpenHandles(), 0u);
}

TEST_F(LevelCaptureTest, StartingTwiceStopsTheFirstCapture) {
    StartLevelCapture(api_.waveIn, state_, kWindow);
    StartLevelCapture(api_.waveIn, state_, kWindow);
    EXPECT_EQ(waveIn().openCaptures(), 1u);
    Deliver();  // the first capture's buffers come back and are freed
    EXPECT_EQ(state_.CaptureBuffers.size(), 2u);
    StopLevelCapture(api_.waveIn, state_);
    Deliver();
    EXPECT_TRUE(state_.CaptureBuffers.empty());
    EXPECT_EQ(machine_.OpenHandles(), 0u);
}

TEST_F(LevelCaptureTest, AFailingOpenChangesNothing) {
    device().Unplug();  // no recording device at all
    state_.MeterWidth = 31;
    StartLevelCapture(api_.waveIn, state_, kWindow);
    EXPECT_EQ(state_.WaveIn, 0u);
    EXPECT_TRUE(state_.CaptureBuffers.empty());
    EXPECT_EQ(state_.MeterWidth, 31);
    StopLevelCapture(api_.waveIn, state_);
    EXPECT_EQ(machine_.OpenHandles(), 0u);
}

TEST_F(LevelCaptureTest, ClearMicStateResetsTheSwitchesAndTheMeter) {
    int boost = 1, mute = 1;
    state_.MeterWidth = 100;
    ClearMicState(state_, boost, mute);
    EXPECT_EQ(boost, 0);
    EXPECT_EQ(mute, 0);
    EXPECT_EQ(state_.MeterWidth, 0);
}

}  // namespace
}  // namespace panel::device::testing
