/*
 * Tests ListLanguages, which reads a config naming the language root folder and a map from folder
 * names to display names, then lists the root's subfolders. The ControlPanel mode lists every
 * subfolder, and the Installer mode lists only those with a display name. The file also covers
 * CurrentLanguageIndex and LanguageFilePath, and ParseTextEntry on comma pieces split by
 * SplitCommaText, including field limits and HidesCaption.
 */
#include <gtest/gtest.h>

#include "foundation/languages.h"
#include "foundation/split_text.h"
#include "foundation/tests/test_machine.h"
#include "foundation/text_entry.h"

namespace foundation {
namespace {

using namespace foundation::testing;

class LanguagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // LanguageFolderName names the root under folder_, and each pair in
        // [MultiLanguageFolderMap] maps a folder name to its display name.
        machine_.files().Put(config_, Utf16File(L"[Language]\r\nLanguageFolderName=Language\r\n"
                                                L"[MultiLanguageFolderMap]\r\n"
                                                L"English=English\r\nGerman=Deutsch\r\n"
                                                L"Chinese=\u7b80\u4f53\u4e2d\u6587\r\n"));
        // The "english" folder checks that the map key matches without case, and "Plain" has no
        // map entry.
        for (const wchar_t* name : {L"German", L"english", L"Chinese", L"Plain"})
            machine_.files().MakeFolders(folder_ + L"Language\\" + name);
        // A plain file in the root is not listed, since the lists hold four entries.
        machine_.files().Put(folder_ + L"Language\\NotAFolder.txt", {'x'});
    }
    const std::wstring folder_ = L"C:\\Program Files (x86)\\Language\\";  // a parent of that name
    const std::wstring config_ = folder_ + L"AudioConfig.cfg";
    platform::sim::SimMachine machine_;
    platform::Platform api_ = machine_.platform();
};

TEST_F(LanguagesTest, ControlPanelKeepsEveryFolderInListBoxOrder) {
    // The order Chinese, english, German, Plain compares names without case.
    auto list = ListLanguages(api_, folder_, config_, LanguageListFor::ControlPanel);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].folderName, L"Chinese");
    EXPECT_EQ(list[0].displayName, L"\u7b80\u4f53\u4e2d\u6587");
    EXPECT_EQ(list[1].folderName, L"english");
    EXPECT_EQ(list[1].displayName, L"English");  // the OS matches the key without case
    EXPECT_EQ(list[2].folderName, L"German");
    EXPECT_EQ(list[3].folderName, L"Plain");
    EXPECT_EQ(list[3].displayName, L"");
}

TEST_F(LanguagesTest, InstallerKeepsOnlyNamedLanguages) {
    auto list = ListLanguages(api_, folder_, config_, LanguageListFor::Installer);
    // Plain, which has no display name, is dropped, leaving German third.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2].folderName, L"German");
}

TEST_F(LanguagesTest, MissingRootGivesAnEmptyList) {
    // A root folder that does not exist yields no entries.
    machine_.files().Put(config_, Utf16File(L"[Language]\r\nLanguageFolderName=Nowhere\r\n"));
    EXPECT_TRUE(ListLanguages(api_, folder_, config_, LanguageListFor::ControlPanel).empty());
}

TEST_F(LanguagesTest, CurrentLanguage) {
    auto list = ListLanguages(api_, folder_, config_, LanguageListFor::ControlPanel);
    // An exact match gives its index. A miss, including a case difference, gives 0, and an empty
    // list gives -1.
    EXPECT_EQ(CurrentLanguageIndex(list, L"German"), 2);
    EXPECT_EQ(CurrentLanguageIndex(list, L"german"), 0);  // exact comparison
    EXPECT_EQ(CurrentLanguageIndex(list, L"Gone"), 0);
    EXPECT_EQ(CurrentLanguageIndex({}, L"German"), -1);
    // The path is the root, then the folder name, then Language.ini.
    EXPECT_EQ(LanguageFilePath(LanguageRoot(api_.profile, folder_, config_), L"German"),
              folder_ + L"Language\\German\\Language.ini");
}

// Splits with the same strict splitter the programs use, so fields arrive as ParseTextEntry would
// see them.
std::vector<std::wstring> Pieces(const std::wstring& text) {
    std::vector<std::wstring> pieces;
    SplitCommaText(text, pieces);
    return pieces;
}

TEST(TextEntryTest, GivenFieldsOnly) {
    TextEntry entry;
    entry.colourUp = 5;
    // The pieces are text, colourUp, colourDown and font name. Empty pieces leave their fields as
    // they were, and a result of 0 means no field failed.
    EXPECT_EQ(ParseTextEntry(Pieces(L"Hello,,,Tahoma"), entry), 0u);
    EXPECT_EQ(entry.text, L"Hello");
    EXPECT_EQ(entry.fontName, L"Tahoma");
    EXPECT_EQ(entry.colourUp, 5);  // left as it was
    EXPECT_FALSE(entry.fontSize.has_value());
    EXPECT_FALSE(entry.left.has_value());

    TextEntry full;
    // The field order is text, two colours, font, size, left, top, width, height and page. Hex
    // such as 0x00FF00 is accepted, and the eleventh piece is ignored.
    EXPECT_EQ(ParseTextEntry(Pieces(L"Save,0x00FF00,255,Arial,10,1,2,3,4,5,extra"), full), 0u);
    EXPECT_EQ(full.colourUp, 0xFF00);
    EXPECT_EQ(full.colourDown, 255);
    EXPECT_EQ(full.fontSize, 10);
    EXPECT_EQ(full.left, 1);
    EXPECT_EQ(full.top, 2);
    EXPECT_EQ(full.width, 3);
    EXPECT_EQ(full.height, 4);
    EXPECT_EQ(full.page, 5);
}

TEST(TextEntryTest, BadNumberStopsAtItsField) {
    TextEntry entry;
    // "big" in the fifth field, the font size, cannot parse, so 5 is returned. Earlier fields are
    // set and later ones such as left stay empty.
    EXPECT_EQ(ParseTextEntry(Pieces(L"T,1,2,F,big,7"), entry), 5u);
    EXPECT_EQ(entry.colourDown, 2);
    EXPECT_EQ(entry.fontName, L"F");
    EXPECT_FALSE(entry.left.has_value());
    TextEntry page;
    // An unparsable tenth piece, the page, gives 10.
    EXPECT_EQ(ParseTextEntry(Pieces(L"T,,,,,,,,,x"), page), 10u);
    // The installer has no page field: the tenth piece is not read.
    TextEntry setup;
    EXPECT_EQ(ParseTextEntry(Pieces(L"T,,,,,,,,,x"), setup, kInstallerEntryFields), 0u);
}

TEST(TextEntryTest, LimitsAndHiding) {
    TextEntry entry;
    std::vector<std::wstring> pieces = {std::wstring(300, L't'), L"", L"", std::wstring(90, L'f')};
    EXPECT_EQ(ParseTextEntry(pieces, entry), 0u);
    // Text is cut to 127 characters and the font name to 63.
    EXPECT_EQ(entry.text.size(), 127u);
    EXPECT_EQ(entry.fontName->size(), 63u);
    EXPECT_EQ(ParseTextEntry({}, entry), 0u);
    // With no pieces the text becomes empty even though other fields are left alone.
    EXPECT_EQ(entry.text, L"");
    EXPECT_TRUE(HidesCaption(L""));
    // Only the empty string or exactly "(null)" hides a caption; the check keeps case.
    EXPECT_TRUE(HidesCaption(L"(null)"));
    EXPECT_FALSE(HidesCaption(L"(NULL)"));
}

}  // namespace
}  // namespace foundation
