/*
 * Checks how skin records are parsed and applied: ParsePictureRecord turning a comma-separated
 * value into a picture record, ReadSkin and ReadSkinFile filling the form's state from
 * SkinSetting.ini, and ApplySkin and ShowSkinPicture showing those records on the controls.
 * SkinTest writes only the config and a language; each test writes its skin, calls Start, and then
 * reads or applies. The older layout, numeric geometry and the stop at the first bad number or
 * unloadable picture are each traced through the form state.
 */
#include <gtest/gtest.h>

#include "panel/shell/appearance.h"
#include "panel/shell/skin_apply.h"
#include "panel/shell/skin_reader.h"
#include "panel/shell/tests/shell_fixture.h"

namespace panel::shell::testing {
namespace {

// Each row gives a value, its section's page and the old-layout flag; has-flags are true only for
// non-empty pieces, and a sixth piece replaces the section's page (0 becomes 3).
TEST(PictureRecordTest, PiecesMayBeLeftOutOrEmpty) {
    struct Case {
        const wchar_t* value;
        int sectionPage;
        int oldVersion;
        geometry::PictureRecord expected;
    };
    const Case cases[] = {
        {L"knob.png", 1, 0, {L"knob.png", 0, 0, 0, 0, false, false, false, false, 1}},
        {L"knob.png,10,20,,100", 1, 0, {L"knob.png", 10, 20, 0, 100, true, true, false, true, 1}},
        {L"", 2, 0, {L"", 0, 0, 0, 0, false, false, false, false, 2}},
        {L"a.png,1,2,3,4,3", 0, 0, {L"a.png", 1, 2, 3, 4, true, true, true, true, 3}},
        {L"a.png,,,,,", 4, 0, {L"a.png", 0, 0, 0, 0, false, false, false, false, 4}},
        {L"a.png, 10, 20, , 100", 1, 0, {L"a.png", 10, 20, 0, 100, true, true, false, true, 1}},
        // Lenient numbers: text without a number counts as 0, but was given.
        {L"a.png,x,7y", 1, 0, {L"a.png", 0, 7, 0, 0, true, true, false, false, 1}},
        // The older layout shifts given positions of a page's records only.
        {L"a.png,10,20", 3, 1, {L"a.png", 402, 124, 0, 0, true, true, false, false, 3}},
        {L"a.png,10,20,,,3", 0, 1, {L"a.png", 10, 20, 0, 0, true, true, false, false, 3}},
        {L"a.png,,20", 3, 1, {L"a.png", 0, 124, 0, 0, false, true, false, false, 3}},
    };
    for (const Case& c : cases) {
        const geometry::PictureRecord r =
            geometry::ParsePictureRecord(c.value, c.sectionPage, c.oldVersion);
        const geometry::PictureRecord& e = c.expected;
        EXPECT_EQ(r.file, e.file) << c.value;
        EXPECT_EQ((std::array{r.left, r.top, r.width, r.height, r.page}),
                  (std::array{e.left, e.top, e.width, e.height, e.page}))
            << c.value;
        EXPECT_EQ((std::array{r.hasLeft, r.hasTop, r.hasWidth, r.hasHeight}),
                  (std::array{e.hasLeft, e.hasTop, e.hasWidth, e.hasHeight}))
            << c.value;
    }
}

// A 70-character name is cut to its first 63 characters.
TEST(PictureRecordTest, FileNamesKeepSixtyThreeCharacters) {
    const std::wstring name(70, L'n');
    EXPECT_EQ(geometry::ParsePictureRecord(name + L",1", 1, 0).file, name.substr(0, 63));
}

class SkinTest : public ShellTest {
  protected:
    // No skin is written here; each test writes its own before calling Start.
    void SetUp() override {
        PutConfig();
        PutLanguage(L"English", {{L"Main", {L"LabelWarning=Not ready"}}});
    }
};

// The record gives only a file, so the bounds set just before keep their position at 5,6 and take
// the picture's 40 x 20 size: right 45, bottom 26.
TEST_F(SkinTest, ARecordWithOnlyAFileKeepsThePlaceAndTakesThePictureSize) {
    PutPicture(SkinPath(L"Test", L"knob.png"), 40, 20);
    PutSkin(L"Test", {{L"EQ", L"EQ60HzSliderImage", L"knob.png"}});
    Start();
    ui::TImage& knob = Image(L"EQ60HzSliderImage");
    knob.SetBounds(5, 6, 7, 8);
    UseSkin(L"Test");
    EXPECT_TRUE(knob.Visible());
    EXPECT_TRUE(knob.AutoSize());
    EXPECT_EQ(knob.BoundsRect(), (ui::Rect{5, 6, 45, 26}));
    EXPECT_EQ(knob.GetPicture().fileName, SkinPath(L"Test", L"knob.png"));
}

// Left and top become 10 and 20, the empty width piece keeps the 7 set before, and height 100
// gives bottom 120.
TEST_F(SkinTest, AnEmptyPieceKeepsItsFieldAndAGivenSizeEndsAutoSize) {
    PutPicture(SkinPath(L"Test", L"knob.png"), 40, 20);
    PutSkin(L"Test", {{L"EQ", L"EQ60HzSliderImage", L"knob.png, 10, 20, , 100"}});
    Start();
    ui::TImage& knob = Image(L"EQ60HzSliderImage");
    knob.SetBounds(5, 6, 7, 8);
    UseSkin(L"Test");
    EXPECT_FALSE(knob.AutoSize());
    EXPECT_EQ(knob.BoundsRect(), (ui::Rect{10, 20, 17, 120}));
}

// The down record places on.png at 3,4 and its 30 x 12 picture gives right 33 and bottom 16; an
// empty record counts as not given and hides the image.
TEST_F(SkinTest, SkinPicturesAreShownThroughTheSharedCalls) {
    PutPicture(SkinPath(L"Test", L"on.png"), 30, 12);
    PutSkin(L"Test", {{L"EQ", L"EQEQENImageUp", L"off.png,1,2"},
                      {L"EQ", L"EQEQENImageDown", L"on.png,3,4"},
                      {L"EQ", L"EQResetImageDown", L""}});
    Start();
    form->State().SkinName = L"Test";
    ReadSkin(*form, L"Test");
    ui::TImage& toggle = Image(L"EQEQENImage");
    ShowSkinPicture(*form, toggle, L"EQEQENImageDown");
    EXPECT_EQ(toggle.GetPicture().fileName, SkinPath(L"Test", L"on.png"));
    EXPECT_EQ(toggle.BoundsRect(), (ui::Rect{3, 4, 33, 16}));
    EXPECT_TRUE(SkinPictureGiven(*form, L"EQEQENImageDown"));
    EXPECT_FALSE(SkinPictureGiven(*form, L"EQResetImageDown"));
    EXPECT_FALSE(SkinPictureGiven(*form, L"NoSuchKey"));
    ShowSkinPicture(*form, toggle, L"EQResetImageDown");
    EXPECT_FALSE(toggle.Visible());
}

// With OldVersion 1, MicGainImage's position is shifted while MicBarDownImage keeps 10,20; the
// numeric geometry also differs from the 112 and 388,240 written.
TEST_F(SkinTest, TheOlderLayoutShiftsPagePicturesButNotThoseOfEveryPage) {
    PutConfig({{L"Version", {L"OldVersion=1"}}});
    PutSkin(L"Test", {{L"Mic", L"MicGainImage", L"gain.png,10,20"},
                      {L"Mic", L"MicBarDownImage", L"rest.png,10,20"}});
    Start();
    form->State().OldVersion = 1;
    ReadSkin(*form, L"Test");
    const geometry::SkinRecords& skin = form->State().Skin;
    EXPECT_EQ(skin.Picture(L"MicGainImage").left, 402);
    EXPECT_EQ(skin.Picture(L"MicGainImage").top, 124);
    EXPECT_EQ(skin.Picture(L"MicBarDownImage").left, 10);
    EXPECT_EQ(skin.Picture(L"MicBarDownImage").top, 20);
    EXPECT_EQ(skin.geometry.eqTop, 216);
    EXPECT_EQ(skin.geometry.micTop, 216);
    EXPECT_EQ(skin.geometry.centreX, 780);
    EXPECT_EQ(skin.geometry.centreY, 344);
    EXPECT_EQ(skin.geometry.radius, 110);
}

// Test has the fixture's numeric keys; Wide is written without them, holding only VirtualCenter.
TEST_F(SkinTest, NumericKeysFillTheGeometryAndKeepThePreviousRadius) {
    PutSkin(L"Test", {});
    PutSkin(L"Wide", {{L"Virtual7ch1", L"VirtualCenter", L"300,200,150"}}, false);
    Start();
    form->State().SkinName = L"Test";
    ReadSkin(*form, L"Test");
    // `g` is a reference into the state, so it reflects every later reading.
    const geometry::SkinGeometry& g = form->State().Skin.geometry;
    EXPECT_EQ((std::array{g.eqTop, g.eqTravel, g.micTop, g.micTravel, g.micProgressLength}),
              (std::array{112, 120, 112, 200, 518}));
    const frame::MainFormState& s = form->State();
    EXPECT_EQ((std::array{s.Skin.geometry.eqTop, s.Skin.geometry.eqTravel, s.Skin.geometry.micTop,
                          s.Skin.geometry.micTravel, s.Skin.geometry.micProgressLength}),
              (std::array{112, 120, 112, 200, 518}));
    EXPECT_EQ(
        (std::array{s.Skin.geometry.centreX, s.Skin.geometry.centreY, s.Skin.geometry.radius}),
        (std::array{388, 240, 110}));
    EXPECT_EQ(g.radius, 110);
    // The second skin stops at its first numeric key (EQSlider is missing) ...
    EXPECT_THROW(ReadSkin(*form, L"Wide"), ui::Error);
    EXPECT_EQ(g.radius, 110);
    // ... so a complete one is needed for the radius to change.
    PutSkin(L"Wide", {{L"Virtual7ch1", L"VirtualCenter", L"300,200,150"}}, true);
    // The complete Wide changes the radius to 150 and records the earlier 110 as PreviousRadius.
    ReadSkin(*form, L"Wide");
    EXPECT_EQ(s.Skin.geometry.radius, 150);
    EXPECT_EQ(s.PreviousRadius, 110);
}

TEST_F(SkinTest, ABadNumberEndsTheReadingAtItsKeyAndKeepsWhatCameBefore) {
    struct Case {
        std::wstring section;
        std::wstring key;
        std::wstring value;
        std::wstring message;
    };
    const Case cases[] = {
        {L"EQ", L"EQSlider", L"112,x", L"'x' is not a valid integer value"},
        {L"EQ", L"EQSlider", L"112", L"'' is not a valid integer value"},
        {L"Mic", L"MicProgressLength", L"", L"'' is not a valid integer value"},
        {L"Virtual7ch1", L"VirtualCenter", L"1,2,3.5", L"'3.5' is not a valid integer value"},
    };
    // Each case corrupts one numeric key of a fresh skin and reads it into a new record set.
    for (const Case& c : cases) {
        std::vector<SkinLine> lines = {{L"Main", L"MainFormImage", L"back.png"},
                                       {L"EQ", L"EQSlider", L"112,120"},
                                       {L"Mic", L"MicSlider", L"112,200"},
                                       {L"Mic", L"MicProgressLength", L"518"},
                                       {L"Virtual7ch1", L"VirtualCenter", L"388,240,110"},
                                       {L"Main", L"PageEQUpImage", L"page.png"},
                                       {L"Main", L"BevelLine", L"0"}};
        for (SkinLine& line : lines) {
            // "112" alone lacks the second number, which reads as empty text and gives the ''
            // message.
            if (line.key == c.key) line.value = c.value;
        }
        PutSkin(L"Bad", lines, false);
        geometry::SkinRecords skin;
        double previous = 0;
        try {
            ReadSkinFile(api.profile, SkinPath(L"Bad", L"SkinSetting.ini"), 0, skin, previous);
            ADD_FAILURE() << "no error for " << std::string(c.key.begin(), c.key.end());
        } catch (const ui::Error& e) {
            EXPECT_EQ(e.Kind(), ui::ErrorKind::Conversion);
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_TRUE(skin.Picture(L"MainFormImage").Given());  // read before the bad key
        // PageEQUpImage comes after every bad key of the table.
        EXPECT_EQ(skin.pictures.count(L"PageEQUpImage"), 0u);
    }
}

// Reading a missing skin fails at its first number with empty text; applying afterwards hides
// every picture, including the background that was visible.
TEST_F(SkinTest, AMissingSkinHidesEveryPictureAndFailsAtTheFirstNumber) {
    PutSkin(L"Test", {{L"Main", L"MainFormImage", L"back.png"}});
    Start();
    UseSkin(L"Test");
    ASSERT_TRUE(Image(L"MainFormImage").Visible());
    try {
        ReadSkin(*form, L"Gone");
        FAIL();
    } catch (const ui::Error& e) {
        EXPECT_EQ(e.Message(), L"'' is not a valid integer value");
    }
    ApplySkin(*form);
    EXPECT_FALSE(Image(L"MainFormImage").Visible());
    EXPECT_FALSE(Image(L"EQ60HzSliderImage").Visible());
}

// LogoImage's file fails to load when applied, so ApplySkin throws; MainFormImage, applied
// earlier, stays visible.
TEST_F(SkinTest, APictureThatCannotBeLoadedEndsTheApplication) {
    PutSkin(L"Test", {{L"Main", L"MainFormImage", L"back.png"}});
    Start();  // on a good skin; the bad picture comes with the next reading
    PutSkin(L"Test", {{L"Main", L"MainFormImage", L"back.png"},
                      {L"Main", L"LogoImage", L"logo.txt"},
                      {L"EQ", L"Back_EQImage", L"eq.png"}});
    // Cleared first so an empty name afterwards shows that applying stopped before reaching it.
    Image(L"Back_EQImage").SetPicture({});
    form->State().SkinName = L"Test";
    ReadSkin(*form, L"Test");
    EXPECT_THROW(ApplySkin(*form), ui::Error);
    EXPECT_TRUE(Image(L"MainFormImage").Visible());
    EXPECT_EQ(Image(L"Back_EQImage").GetPicture().fileName, L"");  // after LogoImage
}

}  // namespace
}  // namespace panel::shell::testing
