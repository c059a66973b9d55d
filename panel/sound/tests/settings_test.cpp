// The settings model against the virtual chip and driver: what each setting writes.
#include <gtest/gtest.h>

#include "panel/device/audio_endpoint.h"
#include "panel/sound/effects_mic_led.h"
#include "panel/sound/eq_settings.h"
#include "panel/sound/sound_actions.h"
#include "panel/sound/sound_startup.h"
#include "panel/sound/tests/sound_fixture.h"
#include "panel/sound/three_d.h"
#include "panel/sound/toggles.h"

namespace panel::sound::testing {
namespace {

using platform::sim::RegisterWrite;

// Each case in this suite starts with the virtual device plugged in, opened and marked active, so
// operations reach the chip and driver. The connect writes are cleared from the log, so each case
// sees only its own writes.
class SettingsTest : public SoundTest {
  protected:
    // Connect runs here and not in the fixture constructor, so the SoundTest cases at the end of
    // the file can run with no device at all.
    void SetUp() override { Connect(); }
};

// With eqTop 100 and travel 128, top 163 is offset 63, one pixel above the middle offset 64, and
// gives code 1071 = 0x42F. Its low byte 0x2F goes to 0x122 and its high nibble 0x04 to 0x123, and
// the change takes two commits.
TEST_F(SettingsTest, ABandKnobWritesItsCodeLowByteThenHighNibble) {
    // Register 0x129 starts at zero, so the bypass write appears as exactly 0x80.
    chip().SetRegister(0x129, 0x00);
    Image(L"EQ300HzSliderImage").SetTop(100 + 63);  // one pixel above the middle: 1071
    // Tag 30 addresses the 300 Hz knob, which is band[1] of the record. A result of 0 is what
    // every accepted change returns here; the nonzero codes appear for refusals and for a missing
    // device.
    EXPECT_EQ(ApplyBand(*form, 30), 0);
    EXPECT_EQ(state().Device.CurrentEq.band[1], 1071);
    // The EQ-bypass write (EQ off: bit 7 of 0x129 set) comes first.
    EXPECT_EQ(chip().RegisterWrites(), (Writes{{0x129, 0x80}, {0x122, 0x2F}, {0x123, 0x04}}));
    EXPECT_EQ(chip().commits(), 2u);
}

// The 12000 Hz band's low byte goes to 0x128, but its high nibble shares 0x129 with the flag bits.
// The flags 0x90 are kept and the nibble 0xF is merged in, giving 0x9F. The first write leaves
// 0x129 at 0x90 because the bypass bit is already set.
TEST_F(SettingsTest, The12000HzHighNibbleSharesTheFlagRegister) {
    chip().SetRegister(0x129, 0x90);
    // Top 100 equals eqTop, offset 0, the top of the travel, which gives the largest 12-bit code
    // 0xFFF.
    Image(L"EQ12000HzSliderImage").SetTop(100);  // top of the travel: 4095
    EXPECT_EQ(ApplyBand(*form, 33), 0);
    EXPECT_EQ(chip().RegisterWrites(), (Writes{{0x129, 0x90}, {0x128, 0xFF}, {0x129, 0x9F}}));
}

// With SyncOn cleared, the knob at offset 128 (bottom of travel) still sets band[0] to code 0 in
// the record. Nothing reaches the chip's registers, and only a single commit is counted.
TEST_F(SettingsTest, WithoutSyncABandChangesTheRecordAndOnlyCommits) {
    state().Device.SyncOn = 0;
    Image(L"EQ60HzSliderImage").SetTop(100 + 128);
    EXPECT_EQ(ApplyBand(*form, 29), 0);
    EXPECT_EQ(state().Device.CurrentEq.band[0], 0);
    EXPECT_TRUE(chip().RegisterWrites().empty());
    EXPECT_EQ(chip().commits(), 1u);
}

// Register 0x129 starts at 0xE4, and clearing bypass bit 7 gives 0x64. The DSP enable follows, and
// then the ten registers 0x120 through 0x129 are rewritten from the record. The enabled state is
// then saved into the preset-1 slot of the image at offset 0x100.
TEST_F(SettingsTest, EqEnableClearsBypassEnablesTheDspAndStoresThePreset) {
    chip().SetRegister(0x129, 0xE4);
    ToggleSetting(*form, 7);
    EXPECT_EQ(state().EqEnable, 1);
    EXPECT_EQ(state().Device.CurrentEq.bypass, 0);
    const Writes writes = chip().RegisterWrites();
    // Twelve writes: the bypass clear, the DSP enable and ten record registers.
    ASSERT_EQ(writes.size(), 12u);
    EXPECT_EQ(writes[0], (RegisterWrite{0x129, 0x64}));  // bypass bit cleared
    EXPECT_EQ(writes[1], (RegisterWrite{0x100, 0x04}));  // DSP enable
    // Then the whole record: flat bands, flags A and B, no bypass.
    EXPECT_EQ(writes[2], (RegisterWrite{0x120, 0x00}));
    EXPECT_EQ(writes[3], (RegisterWrite{0x121, 0x04}));
    EXPECT_EQ(writes[11], (RegisterWrite{0x129, 0x64}));
    // Stored as preset 1: slot byte 7 without the bypass bit.
    EXPECT_EQ(state().Device.Image[0x100 + 7], 0x64);
    // The button shows its pressed picture and its caption takes the selected colour.
    EXPECT_EQ(look.shown.back(), L"EQEQENImage=EQEQENImageDown");
    EXPECT_EQ(look.colours.back(), L"EQEQENLabel=selected");
}

// Index 0 is the DSP write, and indices 1 to 10 lie between it and the 3D path write at index 11.
// Next come the three registers of the 3D record, and the enable flag is last, for 16 writes. The
// path write sets bit 6 of 0x18A, taking 0x01 to 0x41.
TEST_F(SettingsTest, ThreeDEnableWritesTheDspThePathAndTheFlag) {
    chip().SetRegister(0x18A, 0x01);
    ToggleSetting(*form, 8);
    EXPECT_EQ(state().ThreeDEnable, 1);
    const Writes writes = chip().RegisterWrites();
    ASSERT_EQ(writes.size(), 11u + 4u + 1u);
    EXPECT_EQ(writes[0], (RegisterWrite{0x100, 0x04}));   // DSP on, EQ being off
    EXPECT_EQ(writes[11], (RegisterWrite{0x18A, 0x41}));  // 3D path
    EXPECT_EQ(writes[12], (RegisterWrite{0x18A, 0x41}));  // FBM of the 3D record (1)
    // 0xA3 holds alpha 10 in the high nibble and beta 3 in the low one.
    EXPECT_EQ(writes[13], (RegisterWrite{0x18B, 0xA3}));  // left alpha 10, beta 3
    EXPECT_EQ(writes[14], (RegisterWrite{0x18C, 0xA3}));
    // Only bit 4 is checked, because the rest of 0x129 depends on the record's band and flag bits.
    EXPECT_EQ(writes[15].address, 0x129);  // 3D enable bit
    EXPECT_EQ(writes[15].value & 0x10, 0x10);
    EXPECT_EQ(state().Device.CurrentEq.threeD, 1);
}

// FBM off (tag 13) clears bit 0 of 0x18A (0x45 to 0x44) with one write and one commit. In image
// byte 0xA1 it clears bit 6 and keeps the low six bits of the default 0x7B.
TEST_F(SettingsTest, FbmOffClearsRegisterBitZeroAndTheImageBit) {
    chip().SetRegister(0x18A, 0x45);
    ToggleSetting(*form, 13);
    EXPECT_EQ(state().FbmOn, 0);
    EXPECT_EQ(chip().RegisterWrites(), (Writes{{0x18A, 0x44}}));
    EXPECT_EQ(state().Device.Image[0xA1] & 0x40, 0);
    EXPECT_EQ(state().Device.Image[0xA1] & 0x3F, 0x7B & 0x3F);
    EXPECT_EQ(chip().commits(), 1u);
}

// The knob tops here fit coefficient = 15 − (top − 105) × 15 / 120. For example, 201 gives offset
// 96, 96 × 15 / 120 = 12, so 15 − 12 = 3, and 145 gives 15 − 5 = 10. Each side takes three writes
// and one commit, with the left coefficient 0xF0 going to 0x18B and into image byte 0xE7.
TEST_F(SettingsTest, ThreeDKnobsGiveCoefficientsWithAlphaInTheHighNibble) {
    state().Skin.geometry.eqTravel = 120;
    chip().SetRegister(0x18A, 0x40);
    Image(L"D3LBetaSliderImage").SetTop(225);   // 0
    Image(L"D3LAlphaSliderImage").SetTop(105);  // 15
    Image(L"D3RBetaSliderImage").SetTop(201);   // 3
    Image(L"D3RAlphaSliderImage").SetTop(145);  // 10
    EXPECT_EQ(ApplyThreeDSliders(*form, ThreeDSide::Left), 0);
    EXPECT_EQ(ApplyThreeDSliders(*form, ThreeDSide::Right), 0);
    const Writes writes = chip().RegisterWrites();
    ASSERT_EQ(writes.size(), 6u);
    EXPECT_EQ(writes[1], (RegisterWrite{0x18B, 0xF0}));
    EXPECT_EQ(writes[5], (RegisterWrite{0x18C, 0xA3}));
    EXPECT_EQ(state().Device.Image[0xE7], 0xF0);
    EXPECT_EQ(chip().commits(), 2u);
    // The captions show the coefficients in decimal.
    ShowThreeDValues(*form);
    EXPECT_EQ(Label(L"D3LAlphaValueLabel").Caption(), L"15");
    EXPECT_EQ(Label(L"D3RBetaValueLabel").Caption(), L"3");
}

// Top 90 gives a coefficient of 16, which does not fit a nibble, so the side is refused with code
// 4. Only the write that comes before the coefficient check reaches the chip.
TEST_F(SettingsTest, ACoefficientAboveFifteenIsRefused) {
    state().Skin.geometry.eqTravel = 120;
    Image(L"D3LBetaSliderImage").SetTop(90);  // above the travel: 15 - (-15) x 15 / 120 = 16
    Image(L"D3LAlphaSliderImage").SetTop(105);
    EXPECT_EQ(ApplyThreeDSliders(*form, ThreeDSide::Left), 4);
    EXPECT_EQ(chip().RegisterWrites().size(), 1u);  // only the FBM bit
}

// Tag 14 cycles the alpha link mode. The first press gives 0, and later presses give 1, then 2,
// then 0 again, each loading its picture under the 3D folder. The beta mode is left at -1.
TEST_F(SettingsTest, LinkModesCycleAndTheirPartnersFollow) {
    state().Skin.geometry.eqTravel = 120;
    struct Step {
        int mode;
        const wchar_t* picture;
    };
    for (const Step& s : {Step{0, L"D3AlphaImage=3D\\D3AlphaIndepImage"},
                          Step{1, L"D3AlphaImage=3D\\D3AlphaDepImage"},
                          Step{2, L"D3AlphaImage=3D\\D3AlphaInvImage"},
                          Step{0, L"D3AlphaImage=3D\\D3AlphaIndepImage"}}) {
        AdvanceLinkMode(*form, 14);
        EXPECT_EQ(state().AlphaLinkMode, s.mode);
        EXPECT_EQ(look.shown.back(), s.picture);
    }
    EXPECT_EQ(state().BetaLinkMode, -1);
    struct Follow {
        int mode;
        int leftTop;
        int rightTop;
    };
    // The right knob starts at 160 in every case. Modes -1 and 0 leave it alone, and mode 1 copies
    // the left top. Mode 2 mirrors the left top within the travel 105 to 225: 105 gives 225 and
    // 130 gives 200, each pair summing to 330.
    for (const Follow& f : {Follow{-1, 130, 160}, Follow{0, 130, 160}, Follow{1, 130, 130},
                            Follow{2, 105, 225}, Follow{2, 130, 200}}) {
        state().AlphaLinkMode = f.mode;
        Image(L"D3RAlphaSliderImage").SetTop(160);
        Image(L"D3LAlphaSliderImage").SetTop(f.leftTop);
        // Tag 35 moves the right alpha knob after the left one.
        FollowLinkedKnob(*form, 35);
        EXPECT_EQ(Image(L"D3RAlphaSliderImage").Top(), f.rightTop) << f.mode;
    }
}

// Effects 1 to 5 are sent to the driver as codes 0 to 4, and the state keeps the 1-based number.
TEST_F(SettingsTest, EffectButtonsSendCodesZeroToFour) {
    for (int n = 1; n <= 5; ++n) {
        SelectEffect(*form, n);
        EXPECT_EQ(state().CurrentEffect, n);
        EXPECT_EQ(driver().effect(), static_cast<std::uint32_t>(n - 1));
    }
    // Bathroom (3) is the button tagged 18: its two pressed records, button family first.
    look.shown.clear();
    // After the log is cleared, the two pressed pictures for effect 3 are entries 4 and 5 of the
    // log. The last picture shown is the effect's own picture.
    SelectEffect(*form, 3);
    EXPECT_EQ(look.shown[4], L"EffectButtonStoneGalleryImage=EffectButtonBathroomImageDown");
    EXPECT_EQ(look.shown[5], L"EffectButtonStoneGalleryImage=EffectBathroomDownImage");
    EXPECT_EQ(look.shown.back(), L"EffectPicImage=EffectPicBathroomImage");
}

// With no extension driver, the call returns 1, yet the selected effect still changes.
TEST_F(SettingsTest, WithoutTheDriverTheEffectButtonsStillChange) {
    driver().SetInstalled(false);
    EXPECT_EQ(SelectEffectNumber(*form, 2), 1);
    EXPECT_EQ(state().CurrentEffect, 2);
}

// Turning the LED off (tag 51) sends the traced output first and leaves the pins driven by the
// host. Turning it on again hands them back. The two toggles give two commits and change no
// caption colour.
TEST_F(SettingsTest, LedOffClearsAllPinsAndOnHandsThemBack) {
    ToggleSetting(*form, 51);
    EXPECT_EQ(state().LedOn, 0);
    ASSERT_FALSE(chip().Trace().empty());
    EXPECT_EQ(chip().Trace()[0], "out 00 60 00 FF 3C");
    EXPECT_TRUE(chip().hostDrivesPins());
    ToggleSetting(*form, 51);
    EXPECT_FALSE(chip().hostDrivesPins());
    EXPECT_EQ(chip().commits(), 2u);
    EXPECT_TRUE(look.colours.empty());  // the LED keeps its caption colour
}

// Band 0 = 0x123 is written as 0x23 to 0x120 and 0x01 to 0x121, and band 4 = 0xDEF as 0xEF to
// 0x128 with its nibble D in 0x129. The captions show lowercase hex. The 12000 Hz knob top works
// out to 228 − 240896 / 2048 = 228 − 117 = 111. Preset 2's caption returns to its row's normal
// colour.
TEST_F(SettingsTest, SelectingAPresetWritesItsWholeRecord) {
    device::EqRecord r = device::DefaultEqRecord();
    r.band = {0x123, 0x456, 0x789, 0xABC, 0xDEF};
    ASSERT_EQ(device::PackEqRecord(state().Device.Image, device::PresetSlot(3), r), 0);
    SelectPreset(*form, 3);
    EXPECT_EQ(state().CurrentPreset, 3);
    const Writes writes = chip().RegisterWrites();
    ASSERT_GE(writes.size(), 10u);
    EXPECT_EQ(writes[0], (RegisterWrite{0x120, 0x23}));
    EXPECT_EQ(writes[1], (RegisterWrite{0x121, 0x01}));
    EXPECT_EQ(writes[8], (RegisterWrite{0x128, 0xEF}));
    EXPECT_EQ(writes[9], (RegisterWrite{0x129, 0xED}));  // 0xD | flags A, B | bypass
    EXPECT_EQ(Label(L"EQ60HzValueLabel").Caption(), L"123");
    EXPECT_EQ(Label(L"EQ12000HzValueLabel").Caption(), L"def");
    EXPECT_EQ(Image(L"EQ12000HzSliderImage").Top(), 100 + 128 - 1882 * 128 / 2048);
    EXPECT_EQ(look.shown[2], L"EQS3Image=EQS3ImageDown");
    EXPECT_EQ(look.colours[1], L"EQS2Label=normal of EQS1Label");
    EXPECT_EQ(look.colours[2], L"EQS3Label=selected");
}

// A flat band sits at offset 64, so top 100 + 64 = 164. The lower bar loses AutoSize and is
// stretched from its top at 150 down to the knob's bottom at 164 + 12, a height of 26. The caption
// 400 is 1024 in hex.
TEST_F(SettingsTest, ShowPresetStretchesTheLowerBarToTheKnob) {
    Image(L"EQ60HzSliderImage").SetBounds(10, 0, 20, 12);
    Image(L"EQ60HzBarDownImage").SetBounds(10, 150, 6, 5);
    ShowPreset(*form, 1);  // flat: the middle, Top 164
    EXPECT_EQ(Image(L"EQ60HzSliderImage").Top(), 164);
    EXPECT_FALSE(Image(L"EQ60HzBarDownImage").AutoSize());
    EXPECT_EQ(Image(L"EQ60HzBarDownImage").Height(), 164 + 12 - 150);
    EXPECT_EQ(Label(L"EQ60HzValueLabel").Caption(), L"400");
}

// With no default profile, the reset sets band 2 back from 0x800 to 1024 and repacks preset slot 1
// (bytes 3 and 4 become 0x00 and 0x04). It then reapplies all five bands before writing the
// record.
TEST_F(SettingsTest, EqResetWithoutDefaultProfileFlattensAndReappliesEveryBand) {
    device::EqRecord r = device::DefaultEqRecord();
    r.band[2] = 0x800;
    ASSERT_EQ(device::PackEqRecord(state().Device.Image, device::PresetSlot(1), r), 0);
    state().Device.CurrentEq = r;
    EXPECT_EQ(ResetEqPage(*form), 0);
    EXPECT_EQ(state().Device.CurrentEq.band[2], 1024);
    EXPECT_EQ(state().Device.Image[0x100 + 3], 0x00);
    EXPECT_EQ(state().Device.Image[0x100 + 4], 0x04);
    // Five band writes (bypass, low, high) and then the ten writes of the record.
    EXPECT_EQ(chip().RegisterWrites().size(), 5u * 3u + 10u + 1u);
}

// Tag 22 shows the mic-mute flag without toggling it. Because its pressed picture key is listed as
// missing, no picture is loaded, but the caption still turns selected.
TEST_F(SettingsTest, TogglesShowTheirFlagWithoutChangingIt) {
    state().MicMute = 1;
    look.missing = {L"MicMuteImageDown"};
    ShowFlag(*form, 22);
    EXPECT_EQ(state().MicMute, 1);
    EXPECT_TRUE(look.shown.empty());  // a record without a file keeps the old picture
    EXPECT_EQ(look.colours.back(), L"MicMuteLabel=selected");
}

// The knob top is micTop 50 + travel 200 − 40 × 200 / 100 = 170. Tags 21 and 22 switch boost and
// mute on. After the state fields are zeroed, ShowMicSwitches sets both back to 1, so it reads
// them from somewhere other than those fields.
TEST_F(SettingsTest, MicrophoneGainGoesToTheEndpointAndComesBack) {
    Image(L"MicSliderImage").SetBounds(0, 0, 10, 8);
    SetMicGain(*form, 40);
    EXPECT_EQ(state().MicGainPercent, 40u);
    EXPECT_EQ(Label(L"MicValueLabel").Caption(), L"40");
    EXPECT_EQ(Image(L"MicSliderImage").Top(), 200 + 50 - 40 * 200 / 100);
    ToggleSetting(*form, 21);
    ToggleSetting(*form, 22);
    state().MicBoost = 0;
    state().MicMute = 0;
    ShowMicSwitches(*form);
    EXPECT_EQ(state().MicBoost, 1);
    EXPECT_EQ(state().MicMute, 1);
}

TEST_F(SettingsTest, StartUpMakesEveryPresetFlatAndTheKnobsMiddle) {
    state().EqEnable = 1;
    // A stray byte is placed in preset slot 1 so that the defaults have to overwrite it.
    state().Device.Image[0x105] = 0x77;
    // Every preset is made flat, every stored knob offset becomes the middle value 64, and
    // EqEnable is cleared. Bytes outside the four slots are erased to 0xFF. The chip log stays
    // empty.
    InitEqDefaults(*form);
    EXPECT_EQ(state().EqEnable, 0);
    for (int n = 1; n <= 4; ++n) {
        device::EqRecord r;
        ASSERT_EQ(device::UnpackEqRecord(state().Device.Image, device::PresetSlot(n), r), 0);
        EXPECT_EQ(r, device::DefaultEqRecord()) << n;
        for (int offset : state().SliderOffsets[n - 1])
            EXPECT_EQ(offset, 64);
    }
    EXPECT_EQ(state().Device.Image[0x0FF + 0x200], 0xFF);  // outside the slots: erased
    EXPECT_EQ(Image(L"EQ3600HzSliderImage").Top(), 164);
    EXPECT_TRUE(chip().log().empty());
    state().Skin.geometry.eqTravel = 120;
    state().CurrentEffect = 3;
    // Start-up sets FBM on and resets the effect to 1. It places the left alpha knob at 145
    // (coefficient 10 by the formula above) and shows it without sending anything to the driver.
    InitThreeDAndEffect(*form);
    EXPECT_EQ(state().FbmOn, 1);
    EXPECT_EQ(state().CurrentEffect, 1);
    EXPECT_EQ(Image(L"D3LAlphaSliderImage").Top(), 145);  // 10
    EXPECT_EQ(Label(L"D3RBetaValueLabel").Caption(), L"3");
    EXPECT_TRUE(driver().requests().empty());  // the effect is shown, not sent
    EXPECT_EQ(look.shown.back(), L"EffectPicImage=EffectPicNonImage");
}

TEST_F(SettingsTest, ShutdownReturnsTheChipToANeutralState) {
    state().EqEnable = 1;
    state().ThreeDEnable = 1;
    chip().SetRegister(0x100, 0x07);
    chip().SetRegister(0x129, 0x70);
    chip().SetRegister(0x18A, 0x47);
    // Neutral clears bit 2 of 0x100 (0x07 to 0x03), sets bypass and clears the 3D bit in 0x129,
    // and keeps only bit 2 of 0x18A. It restores the default 3D coefficients and the flat bands,
    // and leaves FBM on.
    ReturnToNeutral(*form);
    EXPECT_EQ(chip().Register(0x100), 0x03);         // DSP off
    EXPECT_EQ(chip().Register(0x129) & 0x90, 0x80);  // bypassed, 3D off
    EXPECT_EQ(chip().Register(0x18A), 0x04);         // path off: only bit 2 kept
    EXPECT_EQ(chip().Register(0x18B), 0xA3);         // the default coefficients
    EXPECT_EQ(state().FbmOn, 1);
    EXPECT_EQ(state().Device.CurrentEq.band, device::DefaultEqRecord().band);
}

// Selecting the current preset again repeats exactly the same register writes and pictures and
// keeps the selection.
TEST_F(SettingsTest, SelectingTheSelectedPresetAgainOnlyRewritesIt) {
    SelectPreset(*form, 2);
    const Writes first = chip().RegisterWrites();
    const auto shown = look.shown;
    chip().ClearLog();
    look.shown.clear();
    SelectPreset(*form, 2);
    EXPECT_EQ(chip().RegisterWrites(), first);
    EXPECT_EQ(look.shown, shown);
    EXPECT_EQ(state().CurrentPreset, 2);
}

TEST_F(SettingsTest, DeviceIndicatorsShowTheDeviceStateAndItsNegation) {
    // The input picture follows DeviceActive and the output picture shows its negation.
    ShowDeviceIndicators(*form);
    EXPECT_EQ(look.shown, (std::vector<std::wstring>{L"DeviceInImage=DeviceActiveDownImage",
                                                     L"DeviceOutImage=DeviceUnActiveUpImage"}));
    state().DeviceActive = 0;
    look.shown.clear();
    ShowDeviceIndicators(*form);
    EXPECT_EQ(look.shown, (std::vector<std::wstring>{L"DeviceInImage=DeviceActiveUpImage",
                                                     L"DeviceOutImage=DeviceUnActiveDownImage"}));
}

// No Connect here, but SyncOn forces each operation to try the device, so the expected code for
// each case is listed. Braced initialisation evaluates the calls in the order listed, so each
// operation runs before the next.
TEST_F(SoundTest, ResultCodesWithoutADevice) {
    state().Device.SyncOn = 1;
    struct Case {
        const char* operation;
        int result;
        int expected;
    };
    const Case cases[] = {
        {"ApplyBand", ApplyBand(*form, 29), 1},
        {"ResetEqPage", ResetEqPage(*form), 3},
        {"SetFbm", SetFbm(*form, 0), 2},  // packed into the image first
        {"ApplyThreeDSliders", ApplyThreeDSliders(*form, ThreeDSide::Left), 1},
        {"SetLed", SetLed(*form), 1},
        {"SelectEffectNumber", SelectEffectNumber(*form, 2), 1},
        {"SetEqEnable", SetEqEnable(*form), 1},
        {"SetThreeDEnable", SetThreeDEnable(*form), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.operation;
    // SetFbm packs the cleared bit into the image before the missing device makes it fail with
    // code 2.
    EXPECT_EQ(state().Device.Image[0xA1] & 0x40, 0);  // the FBM bit of the image followed
}

TEST_F(SoundTest, WithoutADeviceEveryOperationChangesOnlyTheScreen) {
    state().Device.SyncOn = 1;
    // The handle count is taken first, so any handle left open by a failed device attempt shows
    // up.
    const std::size_t handles = machine.OpenHandles();
    ToggleSetting(*form, 7);
    ToggleSetting(*form, 8);
    ToggleSetting(*form, 13);
    ToggleSetting(*form, 51);
    ToggleSetting(*form, 21);
    SelectPreset(*form, 2);
    SelectEffect(*form, 4);
    ResetEq(*form);
    ResetThreeD(*form);
    AdvanceLinkMode(*form, 15);
    SetMicGain(*form, 30);
    ToggleStage(*form, 47);
    ToggleStage(*form, 52);
    ResetSpeakerLayout(*form);
    // All these flags reflect the screen-side toggles. FBM was switched off by tag 13 and back on
    // by ResetThreeD, and tag 15 moved the beta link mode to 0.
    EXPECT_EQ(state().EqEnable, 1);
    EXPECT_EQ(state().Virtual7ch1Enable, 1);
    EXPECT_EQ(state().NarrowOn, 1);
    EXPECT_EQ(Image(L"VirtualCImage").Top(), 120);
    EXPECT_EQ(state().ThreeDEnable, 1);
    EXPECT_EQ(state().FbmOn, 1);  // the reset turned it on again
    EXPECT_EQ(state().LedOn, 0);
    EXPECT_EQ(state().CurrentPreset, 2);
    EXPECT_EQ(state().CurrentEffect, 4);
    EXPECT_EQ(state().BetaLinkMode, 0);
    // No chip report, no driver request and no handle escaped while the device was absent.
    EXPECT_EQ(chip().reportCount(), 0u);
    EXPECT_TRUE(driver().requests().empty());
    EXPECT_EQ(machine.OpenHandles(), handles);
}

}  // namespace
}  // namespace panel::sound::testing
