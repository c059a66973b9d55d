/*
 * Tests the microphone volume, mute and boost operations against a simulated machine. The endpoint
 * path is selected by kOsClassVista, and MixerPathTest covers the mixer path selected by OsClass
 * 4. Each test checks the returned code and what the virtual microphone recorded. On the endpoint
 * path, ExpectNothingHeld also checks that no endpoint, handle or COM initialisation outlives an
 * operation. The return codes name the step that failed, so the cases pin each step to its number.
 */
#include "panel/device/audio_endpoint.h"

#include <gtest/gtest.h>

#include "panel/device/tests/device_fixture.h"

namespace panel::device::testing {
namespace {

using platform::sim::VirtualCapture;
using platform::sim::VirtualMicrophone;

class AudioEndpointTest : public DeviceTest {
  protected:
    // Sets the OS class before any test body runs, so every test in this fixture takes the
    // endpoint path.
    AudioEndpointTest() { state_.OsClass = kOsClassVista; }
    // The device's own microphone.
    VirtualMicrophone& mic() {
        // Returns the microphone marked onDevice, or the first one in the list when none is
        // marked.
        for (VirtualMicrophone& m : device().capture().microphones())
            if (m.onDevice) return m;
        return device().capture().microphones().front();
    }
    // Checks four things: no endpoint is kept in the state, no handles are open, the COM depth is
    // back to zero, and no release happened outside COM initialisation.
    void ExpectNothingHeld() {
        EXPECT_FALSE(state_.MicEndpoint);
        EXPECT_EQ(machine_.OpenHandles(), 0u);
        EXPECT_EQ(device().audio().comDepth(), 0);
        EXPECT_EQ(device().audio().releasesOutsideCom(), 0);
    }
};

TEST_F(AudioEndpointTest, OnlyTheEndpointNamedAfterTheDevicesCaptureDescriptionIsUsed) {
    // A webcam microphone enumerates first in both lists.
    auto& capture = device().capture();
    VirtualMicrophone webcam = VirtualCapture::OtherMicrophone(L"Microphone (HD Webcam C270)");
    // The other microphone is put first with a different step, so a search that took the first
    // endpoint would report 80 instead of 20.
    capture.microphones().push_front(webcam);
    mic().friendlyName = L"Headset Microphone (Vyre 7.1 USB Audio)";
    mic().volumeStep = 3;
    capture.microphones().front().volumeStep = 12;
    // The device's endpoint is matched by this description, not by its friendly name, which is set
    // to a different text just above.
    EXPECT_EQ(FindCaptureDescription(api_.audioEndpoints, kVendor, kProduct),
              L"Microphone (Vyre 7.1 USB Audio)");
    unsigned percent = 0;
    EXPECT_EQ(GetMicVolume(api_, state_, percent), 0);
    EXPECT_EQ(percent, 20u);  // 3 x 100 / 15
    ExpectNothingHeld();
}

// With the device unplugged, every get and set returns 1, leaves its out-parameter as it was (77
// and 5), and does not touch the other microphone.
TEST_F(AudioEndpointTest, WithoutTheDevicesCaptureDeviceEveryOperationGivesOne) {
    device().Unplug();
    device().capture().Add(VirtualCapture::OtherMicrophone(L"Microphone (HD Webcam C270)"));
    unsigned percent = 77;
    int flag = 5;
    EXPECT_FALSE(FindCaptureEndpoint(api_.audioEndpoints, kVendor, kProduct));
    EXPECT_EQ(GetMicVolume(api_, state_, percent), 1);
    EXPECT_EQ(SetMicVolume(api_, state_, 50), 1);
    EXPECT_EQ(GetMicMute(api_, state_, flag), 1);
    EXPECT_EQ(SetMicMute(api_, state_, 1), 1);
    EXPECT_EQ(GetMicBoost(api_, state_, flag), 1);
    EXPECT_EQ(SetMicBoost(api_, state_, 1), 1);
    EXPECT_EQ(percent, 77u);
    EXPECT_EQ(flag, 5);
    const VirtualMicrophone& webcam = device().capture().microphones().back();
    EXPECT_FALSE(webcam.mute);
    EXPECT_FALSE(webcam.agcEnabled);
    ExpectNothingHeld();
}

TEST_F(AudioEndpointTest, VolumeStepsMuteAndBoostOnTheEndpoint) {
    mic().volumeStep = 7;
    mic().volumeStepCount = 16;
    unsigned percent = 0;
    EXPECT_EQ(GetMicVolume(api_, state_, percent), 0);
    // The percentage is step x 100 / (count - 1): 7 x 100 / 15 = 46.67, truncated to 46.
    EXPECT_EQ(percent, 46u);
    EXPECT_EQ(SetMicVolume(api_, state_, 60), 0);
    // A set writes the percentage as a scalar (60 gives 0.6), not as a step.
    EXPECT_FLOAT_EQ(mic().volumeScalar, 0.6f);
    EXPECT_EQ(SetMicMute(api_, state_, 1), 0);
    int flag = 0;
    EXPECT_EQ(GetMicMute(api_, state_, flag), 0);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(SetMicBoost(api_, state_, 1), 0);
    EXPECT_TRUE(mic().agcEnabled);
    flag = 0;
    EXPECT_EQ(GetMicBoost(api_, state_, flag), 0);
    EXPECT_EQ(flag, 1);
    ExpectNothingHeld();
}

// Each listed call fails in turn. The set and the get both return that call's step number, from 2
// for the enumerator up to 10 for the part query.
TEST_F(AudioEndpointTest, BoostWalkNamesTheFailingStep) {
    const std::pair<const char*, int> cases[] = {
        {"CreateEnumerator", 2},       {"ActivateTopology", 3}, {"GetConnector", 4},
        {"GetDeviceIdConnectedTo", 5}, {"GetDevice", 6},        {"ActivateAdapterTopology", 7},
        {"GetSubunitCount", 8},        {"GetSubunit", 9},       {"QueryPart", 10},
    };
    for (auto [call, step] : cases) {
        SCOPED_TRACE(call);
        int flag = 0;
        // The endpoint is held already (as after start-up), so the walk makes the first
        // enumerator call.
        state_.MicEndpoint = FindCaptureEndpoint(api_.audioEndpoints, kVendor, kProduct);
        device().capture().FailCall(call);
        EXPECT_EQ(SetMicBoost(api_, state_, 1), step);
        device().capture().ClearFailures();
        // Found again because the set let the held endpoint go, so the get also starts from a held
        // endpoint.
        state_.MicEndpoint = FindCaptureEndpoint(api_.audioEndpoints, kVendor, kProduct);
        device().capture().FailCall(call);
        EXPECT_EQ(GetMicBoost(api_, state_, flag), step);
        // A walk that fails at any step leaves automatic gain off.
        EXPECT_FALSE(mic().agcEnabled);
        device().capture().ClearFailures();
        ExpectNothingHeld();
    }
}

// The subunit walk reaches automatic gain only in the third case, where subunit 1 provides it.
// Both other cases return nonzero and change nothing.
TEST_F(AudioEndpointTest, BoostWithoutAnAutomaticGainSubunitSetsAndReadsNothing) {
    struct Case {
        std::uint32_t subunits;
        int agcSubunit;
        int result;  // of the set and of the read
    } cases[] = {
        // Subunits without automatic gain: the last activation's result is passed on.
        {2, -1, static_cast<int>(platform::hr::kNoInterface)},
        // No subunit at all: the subunit step fails.
        {0, -1, 9},
        {3, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subunits);
        mic().subunitCount = c.subunits;
        mic().agcSubunit = c.agcSubunit;
        mic().agcEnabled = false;
        EXPECT_EQ(SetMicBoost(api_, state_, 1), c.result);
        EXPECT_EQ(mic().agcEnabled, c.result == 0);
        int boost = 5;
        EXPECT_EQ(GetMicBoost(api_, state_, boost), c.result);
        // On failure the out-parameter keeps its sentinel value 5.
        EXPECT_EQ(boost, c.result == 0 ? 1 : 5);  // a value is claimed only when it was read
        ExpectNothingHeld();
    }
}

// Finding the endpoint initialises COM to depth 1, and that initialisation lasts as long as the
// endpoint is held.
TEST_F(AudioEndpointTest, AHeldEndpointKeepsComInitialisedUntilItIsReleased) {
    // As start-up and device arrival keep it: found outside any microphone operation.
    state_.MicEndpoint = FindCaptureEndpoint(api_.audioEndpoints, kVendor, kProduct);
    ASSERT_TRUE(state_.MicEndpoint);
    EXPECT_EQ(device().audio().comDepth(), 1);
    unsigned percent = 0;
    EXPECT_EQ(GetMicVolume(api_, state_, percent), 0);  // uses it, then lets it go
    ExpectNothingHeld();
    state_.MicEndpoint = FindCaptureEndpoint(api_.audioEndpoints, kVendor, kProduct);
    // Assigning over the held endpoint and then resetting it must bring the COM depth back to
    // zero, so the replaced endpoint also gave up its initialisation.
    state_.MicEndpoint = FindCaptureEndpoint(api_.audioEndpoints, kVendor, kProduct);
    state_.MicEndpoint.reset();  // as device removal drops it
    ExpectNothingHeld();
}

// Activation failure gives 2 for both get and set, and a failing step-info call gives 3.
TEST_F(AudioEndpointTest, VolumeFailuresGiveTwoForActivationAndThreeForTheCall) {
    device().capture().FailCall("ActivateEndpointVolume");
    unsigned percent = 0;
    EXPECT_EQ(GetMicVolume(api_, state_, percent), 2);
    EXPECT_EQ(SetMicVolume(api_, state_, 10), 2);
    device().capture().ClearFailures();
    device().capture().FailCall("GetVolumeStepInfo");
    EXPECT_EQ(GetMicVolume(api_, state_, percent), 3);
    device().capture().ClearFailures();
    mic().volumeStepCount = 1;  // no steps: refused instead of dividing by zero
    EXPECT_EQ(GetMicVolume(api_, state_, percent), 3);
    ExpectNothingHeld();
}

// On this path the operations return 1 when they reach the device's mixer line and 0 when the
// device is missing.
class MixerPathTest : public AudioEndpointTest {
  protected:
    MixerPathTest() { state_.OsClass = 4; }
};

TEST_F(MixerPathTest, VolumeMuteAndBoostGoThroughTheWaveInLine) {
    for (bool onSource : {false, true}) {
        SCOPED_TRACE(onSource ? "controls on the microphone line" : "on the destination");
        mic().controlsOnSourceLine = onSource;
        EXPECT_EQ(SetMicVolume(api_, state_, 50), 1);
        // 50 percent of 65535 is 32767.5, truncated to 32767.
        EXPECT_EQ(mic().mixerVolume, 32767u);
        unsigned percent = 0;
        EXPECT_EQ(GetMicVolume(api_, state_, percent), 1);
        EXPECT_EQ(percent, 49u);  // 32767 / 65535 x 100, truncated
        EXPECT_EQ(SetMicMute(api_, state_, 1), 1);
        EXPECT_EQ(SetMicBoost(api_, state_, 1), 1);
        EXPECT_TRUE(mic().mixerMute);
        // On this path boost is recorded as the mixer's mux setting.
        EXPECT_TRUE(mic().mixerMux);
        int flag = 0;
        EXPECT_EQ(GetMicBoost(api_, state_, flag), 1);
        EXPECT_EQ(flag, 1);
        EXPECT_EQ(machine_.OpenHandles(), 0u);
    }
}

// Only the device's own mixer is muted; the other microphone at the front of the list stays
// unmuted.
TEST_F(MixerPathTest, OtherMixersAndAMissingDeviceGiveZero) {
    auto& capture = device().capture();
    capture.microphones().push_front(
        VirtualCapture::OtherMicrophone(L"Microphone (HD Webcam C270)"));
    EXPECT_EQ(SetMicMute(api_, state_, 1), 1);
    EXPECT_FALSE(capture.microphones().front().mixerMute);
    EXPECT_TRUE(mic().mixerMute);
    device().Unplug();
    unsigned percent = 0;
    // With the device unplugged the mixer path reports 0 and leaves no handle open.
    EXPECT_EQ(GetMicVolume(api_, state_, percent), 0);
    EXPECT_EQ(machine_.OpenHandles(), 0u);
}

}  // namespace
}  // namespace panel::device::testing
