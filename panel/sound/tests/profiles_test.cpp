// Sound profiles: what a profile file holds, what loading one restores, and the dialogs.
#include "panel/sound/profiles.h"

#include "foundation/profile_values.h"

#include <gtest/gtest.h>

#include "panel/geometry/speaker_math.h"
#include "panel/sound/eq_settings.h"
#include "panel/sound/sound_actions.h"
#include "panel/sound/speaker_stage.h"
#include "panel/sound/tests/sound_fixture.h"
#include "ui/error.h"

namespace panel::sound::testing {
namespace {

// The user data folder that the fixture's UserFolder leads to under the roaming application data
// folder, and a profile inside it.
constexpr const wchar_t* kUserData = L"C:\\Users\\user\\AppData\\Roaming\\Vyre";
constexpr const wchar_t* kProfile = L"C:\\Users\\user\\AppData\\Roaming\\Vyre\\mine.ini";

class ProfilesTest : public SoundTest {
  protected:
    // Every speaker picture gets a 16 x 16 size and the default layout is applied and sent, so the
    // kept records and the Virtual7ch1 positions start from that layout.
    void SetUp() override {
        Connect();
        state().UserFolder = L"Vyre";
        state().Config.InstallFolderName = L"Vyre";
        machine.files().MakeFolders(kUserData);
        machine.files().MakeFolders(L"C:\\Program Files\\Vyre");
        for (const wchar_t* name : geometry::kSpeakerImages)
            Image(name).SetBounds(0, 0, 16, 16);
        ResetStageLayout(*form);
    }
    std::string Text(const std::wstring& path) {
        const platform::ReadResult read = machine.files().ReadAll(path);
        return std::string(read.data.begin(), read.data.end());
    }
    void Put(const std::wstring& path, const std::string& text) {
        machine.files().Put(path, platform::Bytes(text.begin(), text.end()));
    }
    // Packs the chip's default record with the given bands into preset n of the configuration
    // image, leaving the current record alone.
    void SetPreset(int n, std::array<std::uint16_t, 5> bands) {
        device::EqRecord r = device::DefaultEqRecord();
        r.band = bands;
        ASSERT_EQ(device::PackEqRecord(state().Device.Image, device::PresetSlot(n), r), 0);
    }
    // Preset n's bands as the configuration image holds them now.
    std::array<std::uint16_t, 5> Preset(int n) {
        device::EqRecord r;
        EXPECT_EQ(device::UnpackEqRecord(state().Device.Image, device::PresetSlot(n), r), 0);
        return r.band;
    }
};

// The sixth piece of every EQ line is the EQ enable. Band codes appear in upper-case hex without
// padding, and each speaker line gives its picture's left and top.
TEST_F(ProfilesTest, AProfileHoldsEveryKeyInItsOrderAndFormat) {
    state().EqEnable = 1;
    SetPreset(2, {0xABC, 0x400, 0x0, 0xFFF, 0x12});
    state().CurrentEffect = 4;
    state().Virtual7ch1Enable = 1;
    state().LedOn = 0;
    state().Device.CurrentThreeD = {0, 1, 10, 3, 9, 4};
    state().ThreeDEnable = 1;
    WriteProfile(*form, kProfile);
    EXPECT_EQ(Text(kProfile),
              "[EQ]\r\n"
              "S1=0x400,0x400,0x400,0x400,0x400,1\r\n"
              "S2=0xABC,0x400,0x0,0xFFF,0x12,1\r\n"
              "S3=0x400,0x400,0x400,0x400,0x400,1\r\n"
              "S4=0x400,0x400,0x400,0x400,0x400,1\r\n"
              "[3D]\r\n"
              "LeftAlpha=10\r\n"
              "LeftBeta=3\r\n"
              "RightAlpha=9\r\n"
              "RightBeta=4\r\n"
              "FBM=1\r\n"
              "3DEN=1\r\n"
              "[Effect]\r\n"
              "CurrentEffect=4\r\n"
              "[Virtual7ch1]\r\n"
              "C=200,120\r\n"
              "L=143,143\r\n"
              "LS=120,200\r\n"
              "LB=143,256\r\n"
              "RB=256,256\r\n"
              "RS=280,200\r\n"
              "SUB=200,150\r\n"
              "R=256,143\r\n"
              "7ch1EN=1\r\n"
              "[LED]\r\n"
              "LEDON=0\r\n");
    // Writing reaches no device and leaves the current record as it was.
    EXPECT_EQ(state().Device.SavingProfile, 0);
    EXPECT_TRUE(chip().RegisterWrites().empty());
    EXPECT_EQ(state().Device.CurrentEq.band, Preset(1));
}

// A profile is written, every value it restores is then changed, and the file is read back; the 3D
// record set in between is expected to survive, since the loader does not read the 3D section.
TEST_F(ProfilesTest, ALoadRestoresEverythingButTheThreeDValues) {
    state().EqEnable = 1;
    state().CurrentPreset = 2;
    SetPreset(2, {0x800, 0x400, 0x100, 0x400, 0xFFF});
    state().CurrentEffect = 3;
    state().Virtual7ch1Enable = 1;
    state().LedOn = 0;
    Image(L"VirtualCImage").SetBounds(210, 130, 16, 16);
    WriteProfile(*form, kProfile);

    state().EqEnable = 0;
    SetPreset(2, {0x400, 0x400, 0x400, 0x400, 0x400});
    state().CurrentEffect = 1;
    state().Virtual7ch1Enable = 0;
    state().LedOn = 1;
    ResetStageLayout(*form);
    const device::ThreeDRecord threeD{0, 0, 1, 2, 3, 4};
    state().Device.CurrentThreeD = threeD;
    chip().ClearLog();

    ReadProfile(*form, kProfile);
    EXPECT_EQ(state().EqEnable, 1);
    EXPECT_EQ(Preset(2), (std::array<std::uint16_t, 5>{0x800, 0x400, 0x100, 0x400, 0xFFF}));
    EXPECT_EQ(state().CurrentEffect, 3);
    // The effect also reaches the driver, which reports 2 for effect 3.
    EXPECT_EQ(driver().effect(), 2u);
    EXPECT_EQ(state().Virtual7ch1Enable, 1);
    EXPECT_EQ(driver().virtualEnable(), 1u);
    EXPECT_EQ(Image(L"VirtualCImage").Left(), 210);
    EXPECT_EQ(Image(L"VirtualCImage").Top(), 130);
    EXPECT_EQ(state().LedOn, 0);
    EXPECT_TRUE(chip().hostDrivesPins());
    EXPECT_EQ(state().Device.CurrentThreeD, threeD);
    // The knobs show the preset that was current before the load, with its new codes.
    EXPECT_EQ(state().CurrentPreset, 2);
    EXPECT_EQ(state().Device.CurrentEq.band[0], 0x800);
    EXPECT_EQ(Label(L"EQ12000HzValueLabel").Caption(), L"fff");
    EXPECT_EQ(Image(L"EQ12000HzSliderImage").Top(), 100);
    EXPECT_EQ(state().SliderOffsets[1][4], 0);
}

// Sections a file lacks are skipped: with no 3D and no LED section the load still finishes, and
// the LED stays on with the pins untouched.
TEST_F(ProfilesTest, AProfileWithoutLedLoadsCompletelyAndKeepsTheLed) {
    Put(kProfile,
        "[EQ]\r\nS1=0x500,0x400,0x400,0x400,0x400,0\r\nS2=0x400,0x400,0x400,0x400,0x400,0\r\n"
        "S3=0x400,0x400,0x400,0x400,0x400,0\r\nS4=0x400,0x400,0x400,0x400,0x401,0\r\n"
        "[Effect]\r\nCurrentEffect=5\r\n[Virtual7ch1]\r\nC=1,2\r\nL=3,4\r\nLS=5,6\r\nLB=7,8\r\n"
        "RB=9,10\r\nRS=11,12\r\nSUB=13,14\r\nR=15,16\r\n7ch1EN=0\r\n");
    ReadProfile(*form, kProfile);
    EXPECT_EQ(state().CurrentEffect, 5);
    EXPECT_EQ(Preset(4)[4], 0x401);
    // Speaker positions are picture coordinates: R=15,16 places VirtualRImage at left 15.
    EXPECT_EQ(Image(L"VirtualRImage").Left(), 15);
    EXPECT_EQ(state().LedOn, 1);
    EXPECT_EQ(chip().pins(), (std::array<std::uint8_t, 10>{}));
    EXPECT_FALSE(chip().hostDrivesPins());
}

TEST_F(ProfilesTest, ADamagedProfileStopsAtTheBadKeyAndKeepsWhatCameBefore) {
    struct Case {
        const char* s3;
        const char* effect;
        const char* speakerR;
        // Presets whose first band became 0x500: the bands of the bad line before the bad
        // piece are stored already.
        int presetsApplied;
        bool effectApplied;
        std::wstring message;
    };
    // The load order is EQ lines S1..S4, then the effect, then the speakers with L before R; each
    // case breaks one step and checks what the earlier steps left. In the five-piece S3 line, the
    // missing sixth piece reads as empty after S3's bands are stored.
    const Case cases[] = {
        {"0x500,0x400,zz,0x400,0x400,0", "2", "1,1", 3, false,
         L"'zz' is not a valid integer value"},
        {"0x500,0x400,0x400,0x400,0x400", "2", "1,1", 3, false, L"'' is not a valid integer value"},
        {"0x500,0x400,0x400,0x400,0x400,0", "", "1,1", 4, false,
         L"'' is not a valid integer value"},
        {"0x500,0x400,0x400,0x400,0x400,0", "2", "7", 4, true, L"'' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        // Each case starts from the default layout and flat presets, so the counts reflect only
        // this load.
        ResetStageLayout(*form);
        for (int n = 1; n <= 4; ++n)
            SetPreset(n, {0x400, 0x400, 0x400, 0x400, 0x400});
        state().CurrentEffect = 1;
        Put(kProfile, std::string("[EQ]\r\nS1=0x500,0x400,0x400,0x400,0x400,0\r\n") +
                          "S2=0x500,0x400,0x400,0x400,0x400,0\r\nS3=" + c.s3 +
                          "\r\nS4=0x500,0x400,0x400,0x400,0x400,0\r\n[Effect]\r\nCurrentEffect=" +
                          c.effect + "\r\n[Virtual7ch1]\r\n7ch1EN=0\r\nL=1,1\r\nR=" + c.speakerR +
                          "\r\nC=1,1\r\nSUB=1,1\r\nLS=1,1\r\nRS=1,1\r\nLB=1,1\r\nRB=1,1\r\n");
        try {
            ReadProfile(*form, kProfile);
            ADD_FAILURE() << c.s3;
        } catch (const ui::Error& e) {
            EXPECT_EQ(e.Kind(), ui::ErrorKind::Conversion);
            EXPECT_EQ(e.Message(), c.message);
        }
        int applied = 0;
        for (int n = 1; n <= 4; ++n)
            applied += Preset(n)[0] == 0x500 ? 1 : 0;
        EXPECT_EQ(applied, c.presetsApplied) << c.s3;
        EXPECT_EQ(state().CurrentEffect, c.effectApplied ? 2 : 1) << c.s3;
        // VirtualLImage leaves its default left of 143 only when the load reached the speaker
        // section.
        EXPECT_EQ(Image(L"VirtualLImage").Left(), c.effectApplied ? 1 : 143) << c.s3;
    }
}

// Guard shows the conversion error in a message box with a full stop added; preset 1's bands are
// stored before its bad enable piece stops the load.
TEST_F(ProfilesTest, ALoadFromTheMenuShowsTheConversionError) {
    Put(kProfile, "[EQ]\r\nS1=0x500,0x400,0x400,0x400,0x400,x\r\n");
    backend.AnswerFileDialog(std::wstring(kProfile));
    app->Guard([&] { LoadProfileFrom(*form); });  // as a press's handler runs
    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(backend.MessageBoxes()[0].text, L"'x' is not a valid integer value.");
    EXPECT_EQ(Preset(1)[0], 0x500);
}

// Loading shows the current page again, which hides a page picture that no skin record names.
TEST_F(ProfilesTest, ALoadShowsTheCurrentPageAgain) {
    WriteProfile(*form, kProfile);
    state().Skin.pictures.clear();
    Image(L"Back_EQImage").Show();  // no skin record names a file: hidden on every page
    ReadProfile(*form, kProfile);
    EXPECT_FALSE(Image(L"Back_EQImage").Visible());
}

// The piece holds a small value but is 129 characters long; the load is refused before preset 1
// changes.
TEST_F(ProfilesTest, PiecesLongerThan127CharactersAreRefused) {
    const std::string longPiece = "0x" + std::string(126, '0') + "5";  // 129 characters
    Put(kProfile, "[EQ]\r\nS1=" + longPiece + ",0x400,0x400,0x400,0x400,0\r\n");
    EXPECT_THROW(ReadProfile(*form, kProfile), ui::Error);
    EXPECT_EQ(Preset(1)[0], 0x400);
}

// With the user folder removed, LoadLastProfile reports 1 and SaveLastProfile creates the folder
// again; DefaultProfile.ini is read only once a copy of it exists.
TEST_F(ProfilesTest, LastProfileGoesToTheUserFolderAndComesBack) {
    machine.files().RemoveFolder(kUserData);
    EXPECT_EQ(LoadLastProfile(*form), 1);
    state().CurrentEffect = 5;
    EXPECT_EQ(SaveLastProfile(*form), 0);
    EXPECT_NE(Text(std::wstring(kUserData) + L"\\LastProfile.ini").find("CurrentEffect=5"),
              std::string::npos);
    state().CurrentEffect = 1;
    EXPECT_EQ(LoadLastProfile(*form), 0);
    EXPECT_EQ(state().CurrentEffect, 5);
    EXPECT_EQ(LoadDefaultProfile(*form), 1);
    ASSERT_EQ(machine.files().Copy(std::wstring(kUserData) + L"\\LastProfile.ini",
                                   std::wstring(kUserData) + L"\\DefaultProfile.ini", false),
              0u);
    state().CurrentEffect = 2;
    EXPECT_EQ(LoadDefaultProfile(*form), 0);
    EXPECT_EQ(state().CurrentEffect, 5);
}

TEST_F(ProfilesTest, EqResetFromTheDefaultProfileTakesTheCurrentPresetsLine) {
    // With DefaultIni set, the EQ reset takes the current preset's line, S3, from
    // DefaultProfile.ini. S1 in the same file is not applied, and S3's enable piece of 1 turns EQ
    // on.
    state().DefaultIni = 1;
    state().CurrentPreset = 3;
    Put(std::wstring(kUserData) + L"\\DefaultProfile.ini",
        "[EQ]\r\nS1=0x111,0x111,0x111,0x111,0x111,0\r\nS3=0x333,0x400,0x400,0x400,0x400,1\r\n");
    EXPECT_EQ(ResetEqPage(*form), 0);
    EXPECT_EQ(Preset(3)[0], 0x333);
    EXPECT_EQ(Preset(1)[0], 0x400);
    EXPECT_EQ(state().EqEnable, 1);
    EXPECT_EQ(state().Device.SyncOn, 1);  // the device is active
}

TEST_F(ProfilesTest, SaveAddsIniWhenThePathHasNoneCaseSensitively) {
    struct Case {
        const wchar_t* chosen;
        const wchar_t* stored;
    };
    // The .ini test is case-sensitive and looks at the whole path: MIX.INI gains .ini, while
    // a.ini.d in the folder part leaves name without an extension.
    for (const Case& c :
         {Case{L"C:\\Users\\user\\mix", L"C:\\Users\\user\\mix.ini"},
          Case{L"C:\\Users\\user\\MIX.INI", L"C:\\Users\\user\\MIX.INI.ini"},
          Case{L"C:\\Users\\user\\a.ini.d\\name", L"C:\\Users\\user\\a.ini.d\\name"}}) {
        machine.files().MakeFolders(L"C:\\Users\\user\\a.ini.d");
        backend.AnswerFileDialog(std::wstring(c.chosen));
        SaveProfileAs(*form);
        EXPECT_TRUE(machine.files().ReadAll(c.stored).ok());
        // The save dialog starts in the profile folder, and the chosen path is kept under LastINI
        // in AudioConfig.cfg.
        const auto& request = backend.FileDialogs().back();
        EXPECT_TRUE(request.save);
        EXPECT_EQ(request.fileName, L"AudioSetting.ini");
        EXPECT_EQ(request.filter, L"INI (*.ini)|*.ini");
        EXPECT_EQ(request.initialDir, L"C:\\Users\\user\\Vyre");
        std::wstring last;
        foundation::ReadIniString(api.profile, L"C:\\Program Files\\Vyre\\AudioConfig.cfg",
                                  L"LastINI", L"Path", last);
        EXPECT_EQ(last, c.stored);
    }
    // Saving creates the profile folder.
    EXPECT_TRUE(machine.files().GetAttributes(L"C:\\Users\\user\\Vyre").has_value());
}

// The load dialog starts in the folder of the path saved last, and a cancelled dialog loads
// nothing.
TEST_F(ProfilesTest, LoadStartsInTheFolderOfTheLastSavedProfile) {
    state().CurrentEffect = 4;
    backend.AnswerFileDialog(std::wstring(kProfile));
    SaveProfileAs(*form);
    state().CurrentEffect = 1;
    backend.AnswerFileDialog(std::wstring(kProfile));
    LoadProfileFrom(*form);
    EXPECT_FALSE(backend.FileDialogs().back().save);
    EXPECT_EQ(backend.FileDialogs().back().initialDir, kUserData);
    EXPECT_EQ(state().CurrentEffect, 4);
    backend.AnswerFileDialog(std::nullopt);  // cancelled
    state().CurrentEffect = 2;
    LoadProfileFrom(*form);
    EXPECT_EQ(state().CurrentEffect, 2);
}

// Without Connect the device does not open, so neither dialog appears and no handle stays open.
TEST_F(SoundTest, SaveAndLoadDoNothingWithoutADevice) {
    SaveProfileAs(*form);
    LoadProfileFrom(*form);
    EXPECT_TRUE(backend.FileDialogs().empty());
    EXPECT_EQ(machine.OpenHandles(), handlesAtStart);
}

}  // namespace
}  // namespace panel::sound::testing
