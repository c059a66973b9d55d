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

// One line of Language.ini replaced (or removed: an empty line), each on the intact file.
TEST_F(LanguageCheck, FindsWhatABrokenLineBreaks) {
    struct Case {
        std::string prefix;
        std::string line;
        std::string problem;
    };
    const Case cases[] = {
        {"LableEQ3DEnable=", "", "[EQ] LableEQ3DEnable: missing"},
        {"LabelWarning4=", "", "[Setup] LabelWarning4: missing"},
        // A comma inside a text.
        {"LabelEQ1200Hz=", "LabelEQ1200Hz=1,2 kHz,0x00EF8D5B,0x00EF8D5B,,,490,262",
         "[EQ] LabelEQ1200Hz: field 2 is no integer"},
        {"LabelRebootRadioBtn=", "LabelRebootRadioBtn=Yes, reboot now",
         "[Setup] LabelRebootRadioBtn: field 2"},
        // A colour or font size that is no integer.
        {"ColorUp=", "ColorUp=white", "[GlobalFont] ColorUp: no integer"},
        {"LabelMenu1=", "LabelMenu1=Save,0x00DCD1C9,0x00FFFFFF,,9pt,478,20",
         "[Main] LabelMenu1: field 5 is no integer"},
        {"LabelWarning=", "LabelWarning=" + std::string(128, 'x'),
         "[Main] LabelWarning: text longer than 127"},
        {"LabelSX=", "LabelSX=S1,,,,,822,472", "[Main] LabelSX: caption lies outside"},
        // Non-ASCII text without a byte-order mark depends on the machine's code page.
        {"LabelMenu2=", "LabelMenu2=Laden \xC3\xBC", "neither ASCII nor UTF-16LE"},
    };
    const std::string intact = ReadFile(ini);
    for (const Case& c : cases) {
        WriteFile(ini, intact);
        ReplaceLine(ini, c.prefix, c.line);
        const std::vector<std::string> problems = CheckLanguageFile(ini);
        EXPECT_TRUE(Mentions(problems, c.problem)) << c.line << "\n" << Join(problems);
    }
}

}  // namespace
}  // namespace datatest
