// The language check finds what breaks a language file.
#include <gtest/gtest.h>

#include "tests/data/data_fixture.h"
#include "tools/datakit/language_check.h"

namespace datatest {
namespace {

using datakit::CheckLanguageFile;

class LanguageCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = ScratchCopy(StageDir() / "Language" / "English");
        ini = folder / "Language.ini";
        ASSERT_TRUE(CheckLanguageFile(ini).empty()) << Join(CheckLanguageFile(ini));
    }
    fs::path folder, ini;
};

TEST_F(LanguageCheck, FindsAMissingCaption) {
    ReplaceLine(ini, "LableEQ3DEnable=", "");
    EXPECT_TRUE(Mentions(CheckLanguageFile(ini), "[EQ] LableEQ3DEnable: missing"));
}

TEST_F(LanguageCheck, FindsAMissingSetupText) {
    ReplaceLine(ini, "LabelWarning4=", "");
    EXPECT_TRUE(Mentions(CheckLanguageFile(ini), "[Setup] LabelWarning4: missing"));
}

TEST_F(LanguageCheck, FindsACommaInsideAText) {
    ReplaceLine(ini, "LabelEQ1200Hz=", "LabelEQ1200Hz=1,2 kHz,0x00EF8D5B,0x00EF8D5B,,,490,262");
    EXPECT_TRUE(Mentions(CheckLanguageFile(ini), "[EQ] LabelEQ1200Hz: field 2 is no integer"));
    ReplaceLine(ini, "LabelRebootRadioBtn=", "LabelRebootRadioBtn=Yes, reboot now");
    EXPECT_TRUE(Mentions(CheckLanguageFile(ini), "[Setup] LabelRebootRadioBtn: field 2"));
}

TEST_F(LanguageCheck, FindsANonIntegerColourOrFontSize) {
    ReplaceLine(ini, "ColorUp=", "ColorUp=white");
    ReplaceLine(ini, "LabelMenu1=", "LabelMenu1=Save,0x00DCD1C9,0x00FFFFFF,,9pt,478,20");
    auto problems = CheckLanguageFile(ini);
    EXPECT_TRUE(Mentions(problems, "[GlobalFont] ColorUp: no integer"));
    EXPECT_TRUE(Mentions(problems, "[Main] LabelMenu1: field 5 is no integer"));
}

TEST_F(LanguageCheck, FindsATextTooLong) {
    ReplaceLine(ini, "LabelWarning=", "LabelWarning=" + std::string(128, 'x'));
    EXPECT_TRUE(Mentions(CheckLanguageFile(ini), "[Main] LabelWarning: text longer than 127"));
}

TEST_F(LanguageCheck, FindsACaptionOutsideTheWindow) {
    ReplaceLine(ini, "LabelSX=", "LabelSX=S1,,,,,822,472");
    EXPECT_TRUE(Mentions(CheckLanguageFile(ini), "[Main] LabelSX: caption lies outside"));
}

TEST_F(LanguageCheck, FindsAFileWindowsReadsWrongly) {
    // Non-ASCII text without a byte-order mark depends on the machine's code page.
    ReplaceLine(ini, "LabelMenu2=", "LabelMenu2=Laden \xC3\xBC");
    EXPECT_TRUE(Mentions(CheckLanguageFile(ini), "neither ASCII nor UTF-16LE"));
}

}  // namespace
}  // namespace datatest
