// The sound controls shown through the window shell's skin records.
#include <gtest/gtest.h>

#include "panel/shell/caption_apply.h"
#include "panel/sound/sound_actions.h"
#include "panel/sound/tests/sound_fixture.h"
#include "ui/tests/picture_bytes.h"

namespace panel::sound::testing {
namespace {

// Shows the controls through the shell's own skin and caption records instead of a test
// appearance, with only the pictures a test records.
class ShellDisplayTest : public SoundTest {
  protected:
    void SetUp() override {
        form->UseAppearance(nullptr);   // the shell's records
        state().Skin.pictures.clear();  // none but those a test gives
        state().Config.SkinFolderName = L"Skin";
        state().SkinName = L"Blue";
    }
    // Record `key` names `file`, which lies in the skin folder's `subfolder`.
    void Record(const std::wstring& key, const std::wstring& file,
                const std::wstring& subfolder = L"") {
        // Only the file name goes into the record; the PNG is put where the shell resolves it,
        // under the install folder's Skin and Blue folders taken from SkinFolderName and SkinName.
        geometry::PictureRecord record;
        record.file = file;
        state().Skin.pictures[key] = record;
        machine.files().Put(L"C:\\Program Files\\Vyre\\Skin\\Blue\\" + subfolder + file,
                            ui::testing::PngHeader(12, 8));
    }
};

// Tag 7 is EQ-EN: the first press turns it on and shows the Down picture, and the second press
// asks for the Up key, which has no record.
TEST_F(ShellDisplayTest, AToggleShowsItsSkinPictureAndKeepsItWithoutOne) {
    Connect();
    Record(L"EQEQENImageDown", L"eq_on.png");
    ToggleSetting(*form, 7);
    EXPECT_EQ(Image(L"EQEQENImage").GetPicture().fileName,
              L"C:\\Program Files\\Vyre\\Skin\\Blue\\eq_on.png");
    ToggleSetting(*form, 7);  // EQEQENImageUp names no file: the picture stays
    EXPECT_EQ(Image(L"EQEQENImage").GetPicture().fileName,
              L"C:\\Program Files\\Vyre\\Skin\\Blue\\eq_on.png");
}

// Tag 15 advances the beta link mode; its picture comes from the skin's 3D subfolder, and the
// image keeps its Left.
TEST_F(ShellDisplayTest, LinkModePicturesComeFromTheSkinsThreeDFolder) {
    Record(L"D3BetaIndepImage", L"indep.png", L"3D\\");
    Image(L"D3BetaImage").SetBounds(30, 40, 5, 5);
    AdvanceLinkMode(*form, 15);
    EXPECT_EQ(Image(L"D3BetaImage").GetPicture().fileName,
              L"C:\\Program Files\\Vyre\\Skin\\Blue\\3D\\indep.png");
    EXPECT_EQ(Image(L"D3BetaImage").Left(), 30);  // straight into the picture: place kept
    AdvanceLinkMode(*form, 15);                   // Dep names no file: the picture stays
    EXPECT_EQ(state().BetaLinkMode, 1);
    EXPECT_EQ(Image(L"D3BetaImage").GetPicture().fileName,
              L"C:\\Program Files\\Vyre\\Skin\\Blue\\3D\\indep.png");
}

// The selected preset's label takes its own down colour, while the other labels all take S1's up
// colour rather than their own.
TEST_F(ShellDisplayTest, PresetCaptionsTakeTheNormalColourOfTheFirstPresetsRecord) {
    auto colours = [&](const std::wstring& label, std::int32_t up, std::int32_t down) {
        model::CaptionRecord record;
        record.entry.colourUp = up;
        record.entry.colourDown = down;
        state().Language.captions[std::wstring(shell::CaptionKeyOf(state(), label))] = record;
    };
    colours(L"EQS1Label", 0x000011, 0x0000AA);
    colours(L"EQS2Label", 0x000022, 0x0000BB);
    colours(L"EQS3Label", 0x000033, 0x0000CC);
    SelectPreset(*form, 3);
    EXPECT_EQ(Label(L"EQS1Label").Font().color, 0x000011u);
    EXPECT_EQ(Label(L"EQS2Label").Font().color, 0x000011u);
    EXPECT_EQ(Label(L"EQS3Label").Font().color, 0x0000CCu);
}

}  // namespace
}  // namespace panel::sound::testing
