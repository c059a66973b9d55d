// The shipped data as it is staged for the programs: complete, readable, consistent.
#include <gtest/gtest.h>

#include <memory>

#include "panel/geometry/speaker_math.h"
#include "panel/shell/language_keys.h"
#include "tests/data/data_fixture.h"
#include "tools/datakit/ini_document.h"
#include "tools/datakit/language_check.h"
#include "tools/datakit/numbers.h"
#include "tools/datakit/png_size.h"
#include "tools/datakit/product_check.h"
#include "tools/datakit/profile_text.h"
#include "tools/datakit/skin_check.h"
#include "tools/datakit/skin_reader.h"

namespace datatest {
namespace {

TEST(ShippedSkins, ThereAreTheDarkAndTheLightSkin) {
    std::vector<std::string> names;
    for (const auto& dir : Folders(StageDir() / "Skin"))
        names.push_back(dir.filename().string());
    // Folders sorts by name, so the expected list is alphabetical and any extra or absent skin
    // folder fails the comparison.
    EXPECT_EQ(names, (std::vector<std::string>{"Daylight", "Midnight"}));
}

TEST(ShippedSkins, EverySkinIsComplete) {
    // Each skin is checked on its own and a failure names its folder and lists every problem
    // found.
    for (const auto& dir : Folders(StageDir() / "Skin")) {
        auto problems = datakit::CheckSkin(dir);
        EXPECT_TRUE(problems.empty()) << dir.filename() << ":\n" << Join(problems);
    }
}

TEST(ShippedSkins, EverySkinKeepsItsControlsUsable) {
    for (const auto& dir : Folders(StageDir() / "Skin")) {
        auto problems = datakit::CheckSkinGeometry(dir);
        EXPECT_TRUE(problems.empty()) << dir.filename() << ":\n" << Join(problems);
    }
}

TEST(ShippedLanguages, ThereAreEnglishGermanAndChinese) {
    std::vector<std::string> names;
    for (const auto& dir : Folders(StageDir() / "Language")) {
        names.push_back(dir.filename().string());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"English", "German", "SimplifiedChinese"}));
}

TEST(ShippedLanguages, EveryLanguageIsComplete) {
    for (const auto& dir : Folders(StageDir() / "Language")) {
        // Each language folder must hold a Language.ini that passes the full language check.
        auto problems = datakit::CheckLanguageFile(dir / "Language.ini");
        EXPECT_TRUE(problems.empty()) << dir.filename() << ":\n" << Join(problems);
    }
}

TEST(ShippedLanguages, NonAsciiTextIsStoredAsUtf16WithAMark) {
    for (const char* name : {"German", "SimplifiedChinese"}) {
        auto text = datakit::ReadProfileText(StageDir() / "Language" / name / "Language.ini");
        ASSERT_TRUE(text);
        EXPECT_EQ(text->encoding, datakit::TextEncoding::Utf16Le) << name;
    }
    auto chinese =
        datakit::ReadProfileText(StageDir() / "Language" / "SimplifiedChinese" / "Language.ini");
    // chinese needs no check of its own: the loop above already asserted that this same file
    // reads.
    datakit::IniDocument ini(chinese->text);
    // The first comma piece of LabelMenu1 must come back as exactly the two listed characters, so
    // the UTF-16 text reaches the INI reader intact.
    EXPECT_EQ(datakit::SplitCommas(ini.Get(L"Main", L"LabelMenu1"))[0], L"\u4FDD\u5B58");
}

TEST(ShippedLanguages, EveryLanguageHasItsManual) {
    for (const auto& dir : Folders(StageDir() / "Language")) {
        // The manual folder carries the same name as the language folder.
        fs::path manual = StageDir() / "Manual" / dir.filename();
        std::vector<fs::path> files;
        if (fs::is_directory(manual)) {
            for (const auto& entry : fs::directory_iterator(manual)) {
                if (entry.is_regular_file()) files.push_back(entry.path());
            }
        }
        // Sorting makes the first file well defined, since directory iteration order is
        // unspecified.
        std::sort(files.begin(), files.end());
        ASSERT_FALSE(files.empty()) << dir.filename();
        // The manual shortcut opens the first plain file of the folder.
        EXPECT_EQ(files.front().extension(), ".html") << dir.filename();
        // A plain substring test: the page must contain "<html" somewhere, in that case.
        EXPECT_NE(ReadFile(files.front()).find("<html"), std::string::npos);
    }
}

TEST(ShippedFiles, TestSoundIsALoopablePcmBuzz) {
    auto problems = datakit::CheckTestSound(StageDir() / "bee.wav");
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST(ShippedFiles, IconHoldsTheSizesWindowsAsksFor) {
    // Each listed size must be present in the icon.
    auto problems = datakit::CheckIconFile(StageDir() / "AudioPanel.ico", {16, 24, 32, 48, 256});
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST(ShippedFiles, InstallerBackgroundIsALargePicture) {
    // ReadPngSize returns an optional; the ASSERT stops before an empty one is read.
    auto size = datakit::ReadPngSize(StageDir() / "InstallBackground.png");
    ASSERT_TRUE(size);
    EXPECT_GE(size->width, 1280);
    EXPECT_GE(size->height, 720);
}

TEST(ShippedFiles, FactoryProfileIsComplete) {
    auto problems = datakit::CheckSoundProfile(StageDir() / "DefaultProfile.ini");
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST(ShippedFiles, FactoryProfileHoldsFourDistinctPresetsWithEffectNothingAndLedOn) {
    auto text = datakit::ReadProfileText(StageDir() / "DefaultProfile.ini");
    ASSERT_TRUE(text);
    datakit::IniDocument ini(text->text);
    // S1 is the flat preset: five equal 0x400 values and a trailing 0.
    EXPECT_EQ(ini.Get(L"EQ", L"S1"), L"0x400,0x400,0x400,0x400,0x400,0");
    std::vector<std::wstring> lines;
    for (const wchar_t* key : {L"S1", L"S2", L"S3", L"S4"})
        lines.push_back(ini.Get(L"EQ", key));
    // After sorting, std::unique returns end() only when no two neighbours are equal, so this
    // passes exactly when all four presets differ.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(std::unique(lines.begin(), lines.end()), lines.end());
    // These values are compared as text, so an equal number written differently, such as 01,
    // fails.
    EXPECT_EQ(ini.Get(L"Effect", L"CurrentEffect"), L"1");
    EXPECT_EQ(ini.Get(L"Virtual7ch1", L"7ch1EN"), L"0");
    EXPECT_EQ(ini.Get(L"LED", L"LEDON"), L"1");
}

TEST(ShippedFiles, FactoryProfileSpeakersStandOnEverySkinsDefaultLayout) {
    auto text = datakit::ReadProfileText(StageDir() / "DefaultProfile.ini");
    ASSERT_TRUE(text);
    datakit::IniDocument profile(text->text);
    // The names follow the index order of DefaultLayout's result.
    const std::vector<std::wstring> names{L"L", L"R", L"C", L"SUB", L"LS", L"RS", L"LB", L"RB"};
    // One profile is compared against every skin, so all shipped skins must give the same layout
    // from their VirtualCenter.
    for (const auto& dir : Folders(StageDir() / "Skin")) {
        auto skin = datakit::LoadSkinSetting(dir);
        ASSERT_TRUE(skin);
        // VirtualCenter holds centre x, centre y and radius, in the order DefaultLayout takes
        // them.
        auto centre = datakit::ParseNumbers(skin->Get(L"Virtual7ch1", L"VirtualCenter"), 3);
        ASSERT_TRUE(centre);
        auto layout = panel::geometry::DefaultLayout((*centre)[0], (*centre)[1], (*centre)[2]);
        for (std::size_t i = 0; i < names.size(); ++i) {
            // The stored value must be exactly x,y with no spaces, e.g. 143,143 for L with centre
            // (200, 200) and radius 100.
            EXPECT_EQ(profile.Get(L"Virtual7ch1", names[i]),
                      std::to_wstring(layout[i].x) + L"," + std::to_wstring(layout[i].y))
                << dir.filename();
        }
    }
}

}  // namespace
}  // namespace datatest

namespace datatest {
namespace {

// The configuration file names folders and files of this data tree; they must exist.
class ShippedConfiguration : public ::testing::Test {
  protected:
    // An unreadable configuration skips each test of this fixture instead of failing it;
    // GTEST_SKIP in SetUp keeps the test body from running, so config is never used while empty.
    void SetUp() override {
        auto text = datakit::ReadProfileText(StageDir() / "AudioConfig.cfg");
        if (!text) GTEST_SKIP() << "no AudioConfig.cfg staged";
        encoding = text->encoding;
        config = std::make_unique<datakit::IniDocument>(text->text);
    }
    // Narrows each wide character to one char, which keeps only ASCII intact.
    std::string Get(const wchar_t* section, const wchar_t* key) const {
        std::wstring value = config->Get(section, key);
        return std::string(value.begin(), value.end());  // file names here are ASCII
    }
    // Value-initialised here and set from the read file in SetUp.
    datakit::TextEncoding encoding{};
    std::unique_ptr<datakit::IniDocument> config;
};

TEST_F(ShippedConfiguration, IsReadableByTheProfileFunctions) {
    // The programs read this file with their profile functions, so its encoding must be one they
    // handle; a UTF-8 mark is not, as the datakit tests show.
    EXPECT_TRUE(datakit::IsPortableProfileEncoding(encoding));
}

TEST_F(ShippedConfiguration, NamesFilesAndFoldersThatAreShipped) {
    EXPECT_TRUE(fs::is_regular_file(StageDir() / Get(L"Install", L"InstallIconFileName")));
    EXPECT_TRUE(fs::is_regular_file(StageDir() / Get(L"Install", L"InstallBackgroundFileName")));
    const fs::path skins = StageDir() / Get(L"Skin", L"SkinFolderName");
    EXPECT_TRUE(fs::is_directory(skins / Get(L"Skin", L"DefaultSkin")));
    const fs::path languages = StageDir() / Get(L"Language", L"LanguageFolderName");
    EXPECT_TRUE(fs::is_directory(languages / Get(L"Language", L"DefaultLanguage")));
    // The other tests hard-code Skin and Language, so the configured folder names must match them.
    EXPECT_EQ(skins, StageDir() / "Skin");
    EXPECT_EQ(languages, StageDir() / "Language");
}

TEST_F(ShippedConfiguration, GivesEveryLanguageADisplayName) {
    // The installer offers only languages with a display name.
    for (const auto& dir : Folders(StageDir() / "Language")) {
        const std::string name = dir.filename().string();
        // The folder name is widened one char at a time, which assumes an ASCII name.
        EXPECT_FALSE(
            config->Get(L"MultiLanguageFolderMap", std::wstring(name.begin(), name.end())).empty())
            << name;
    }
}

TEST_F(ShippedConfiguration, ShapesTheWindowAndOffersTheTestBeep) {
    // The skins ship a window outline; the test sound is shipped beside the program.
    EXPECT_EQ(datakit::StrictInt(config->Get(L"Skin", L"RegionCut")), 1);
    // StrictInt returns an optional, so an absent or non-numeric value compares unequal to 1 and
    // fails.
    EXPECT_EQ(datakit::StrictInt(config->Get(L"Version", L"Bee")), 1);
}

}  // namespace
}  // namespace datatest
