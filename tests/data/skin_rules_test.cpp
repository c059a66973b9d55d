// The skin checks and the control panel read the same hostile values alike: the panel's skin
// reader (through the simulated machine's profile functions) and the data tools (through
// their INI document) give the same records, numbers and refusals.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/int_conversion.h"
#include "panel/shell/skin_reader.h"
#include "platform/sim/sim_machine.h"
#include "tools/datakit/ini_document.h"
#include "tools/datakit/numbers.h"
#include "tools/datakit/skin_reader.h"
#include "ui/error.h"

namespace {

// Path under which the skin text is put into the simulated machine's files.
constexpr const wchar_t* kSkinFile = L"C:\\Skin\\Hostile\\SkinSetting.ini";

// A skin file with the given picture value for [EQ] EQ60HzSliderImage and the given
// VirtualCenter; the other numeric keys hold plain values.
std::wstring SkinText(const std::wstring& picture, const std::wstring& centre) {
    // Only EQ60HzSliderImage and VirtualCenter vary; every other key holds a value both readers
    // accept, so a refusal can only come from the value under test.
    return L"[Main]\r\nBevelLine=0\r\n[EQ]\r\nEQSlider=112,120\r\nEQ60HzSliderImage=" + picture +
           L"\r\n[Mic]\r\nMicSlider=112,200\r\nMicProgressLength=518\r\n[Virtual7ch1]\r\n"
           L"VirtualCenter=" +
           centre + L"\r\n";
}

class SkinRules : public ::testing::Test {
  protected:
    // Reads `text` with the panel's reader; nullopt when it refuses a number.
    std::optional<panel::geometry::SkinRecords> PanelReads(const std::wstring& text) {
        platform::Bytes bytes;
        // Each wide character becomes one byte, so the text must be ASCII, as every value in these
        // tests is.
        for (wchar_t c : text)
            bytes.push_back(static_cast<std::uint8_t>(c));
        machine.files().Put(kSkinFile, bytes);
        panel::geometry::SkinRecords skin;
        double previousRadius = 0;
        try {
            // Any ui::Error from the reader counts as a refusal; other exceptions still fail the
            // test.
            panel::shell::ReadSkinFile(machine.profile(), kSkinFile, 0, skin, previousRadius);
        } catch (const ui::Error&) {
            return std::nullopt;
        }
        return skin;
    }

    // One simulated machine per test; each PanelReads overwrites the same file in it.
    platform::sim::SimMachine machine;
};

TEST(NumberRules, TheToolsConvertAndSplitAsTheProgramsDo) {
    struct Case {
        const wchar_t* text;
        std::optional<int> strict;
        int lenient;
    };
    // Strict conversion takes leading spaces but no tab, newline or trailing text, reads 0x and $
    // as hex and refuses values outside 32 bits, with 0xFFFFFFFF keeping its bit pattern as -1.
    // Lenient conversion reads leading decimal digits, clamps to the int range and gives 0 for a
    // hex prefix. The minimum is written -2147483647 - 1 because the literal 2147483648 is not an
    // int.
    const Case cases[] = {
        {L"12", 12, 12},
        {L" 12", 12, 12},
        {L" 0x1F", 31, 0},
        {L"$1f", 31, 0},
        {L"\n7", std::nullopt, 7},
        {L"\t7", std::nullopt, 7},
        {L"12 ", std::nullopt, 12},
        {L"2147483647", 2147483647, 2147483647},
        {L"2147483648", std::nullopt, 2147483647},
        {L"-2147483648", -2147483647 - 1, -2147483647 - 1},
        {L"-2147483649", std::nullopt, -2147483647 - 1},
        {L"0xFFFFFFFF", -1, 0},
        {L"0x100000000", std::nullopt, 0},
        {L"", std::nullopt, 0},
        {L"0x", std::nullopt, 0},
        {L"2 kHz", std::nullopt, 2},
    };
    for (const Case& c : cases) {
        const std::wstring text(c.text);
        // datakit and foundation must give the same strict answer for every case.
        EXPECT_EQ(datakit::StrictInt(text), c.strict) << testing::PrintToString(text);
        EXPECT_EQ(foundation::StrictToInt(text), c.strict) << testing::PrintToString(text);
        EXPECT_EQ(foundation::LenientToInt(text), c.lenient) << testing::PrintToString(text);
    }
    // Pieces are cut to 127 characters, as the programs keep them.
    const std::wstring longPiece(130, L'x');
    // Splitting keeps the empty middle piece and cuts the 130-character last piece to 127.
    EXPECT_EQ(datakit::SplitCommas(L"a,," + longPiece),
              (std::vector<std::wstring>{L"a", L"", std::wstring(127, L'x')}));
}

TEST_F(SkinRules, PictureValuesReadAlike) {
    struct Case {
        const wchar_t* value;
        int left, top, width, height, page;
        bool hasLeft, hasTop, hasWidth, hasHeight;
    };
    // Where the value names no page both readers must give the page 1 listed here; 9 gives 9 and
    // the non-number x gives 0. Pieces are read leniently, so 0x1F and $1F give 0 and 7y gives 7,
    // yet any non-blank piece counts as present while a blank one does not.
    const Case cases[] = {
        {L"k.png,10,20,,100", 10, 20, 0, 100, 1, true, true, false, true},
        {L"k.png, 12 ,\t7", 12, 7, 0, 0, 1, true, true, false, false},
        {L"k.png,0x1F,$1F,7y", 0, 0, 7, 0, 1, true, true, true, false},
        {L"k.png, ,  ,,", 0, 0, 0, 0, 1, false, false, false, false},
        // Beyond the 32-bit range the number is clamped, then bounded as a coordinate or size.
        {L"k.png,2147483648,-2147483649,-5,99999", 32767, -32768, 0, 32767, 1, true, true, true,
         true},
        {L"k.png,1,2,3,4,9", 1, 2, 3, 4, 9, true, true, true, true},
        {L"k.png,1,2,3,4,x", 1, 2, 3, 4, 0, true, true, true, true},
    };
    for (const Case& c : cases) {
        // The centre stays plain so the panel reader has no reason to refuse the file over it.
        const std::wstring text = SkinText(c.value, L"388,240,110");
        const std::optional<panel::geometry::SkinRecords> panel = PanelReads(text);
        ASSERT_TRUE(panel) << testing::PrintToString(std::wstring(c.value));
        const panel::geometry::PictureRecord fromPanel = panel->Picture(L"EQ60HzSliderImage");
        const panel::geometry::PictureRecord fromTools = datakit::ParsePicture(
            datakit::IniDocument(text).Get(L"EQ", L"EQ60HzSliderImage"), panel::geometry::kPageEq);
        // The same expectations apply to both records, so any difference between the readers fails
        // in one of the two passes.
        for (const panel::geometry::PictureRecord& r : {fromPanel, fromTools}) {
            EXPECT_EQ(r.file, L"k.png");
            EXPECT_EQ((std::array{r.left, r.top, r.width, r.height, r.page}),
                      (std::array{c.left, c.top, c.width, c.height, c.page}))
                << testing::PrintToString(std::wstring(c.value));
            EXPECT_EQ((std::array{r.hasLeft, r.hasTop, r.hasWidth, r.hasHeight}),
                      (std::array{c.hasLeft, c.hasTop, c.hasWidth, c.hasHeight}))
                << testing::PrintToString(std::wstring(c.value));
        }
    }
}

TEST_F(SkinRules, NumericKeysAreAcceptedAndRefusedAlike) {
    struct Case {
        const wchar_t* value;
        std::optional<std::vector<int>> numbers;  // nullopt: refused
    };
    // Each of the three pieces must be a strict integer: a blank third piece, 1e2, a space before
    // a comma or a value past 2147483647 refuses the whole key, while pieces beyond the three
    // asked for are ignored.
    const Case cases[] = {
        {L"388,240,110", std::vector{388, 240, 110}},
        {L" 388, 0x1F,$6E", std::vector{388, 31, 110}},
        {L"388,240,110,9", std::vector{388, 240, 110}},  // pieces beyond the count are not read
        {L"388,240", std::nullopt},
        {L"388,240,", std::nullopt},
        {L"388,240,1e2", std::nullopt},
        {L"388 ,240,110", std::nullopt},
        {L"2147483648,240,110", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::wstring text = SkinText(L"k.png,1,2", c.value);
        const std::optional<panel::geometry::SkinRecords> panel = PanelReads(text);
        const std::optional<std::vector<int>> tools = datakit::ParseNumbers(
            datakit::IniDocument(text).Get(L"Virtual7ch1", L"VirtualCenter"), 3);
        const std::string name = testing::PrintToString(std::wstring(c.value));
        EXPECT_EQ(tools, c.numbers) << name;
        // The panel must refuse exactly where the tools do; only then are its numbers compared.
        ASSERT_EQ(panel.has_value(), c.numbers.has_value()) << name;
        if (!panel) continue;
        const panel::geometry::SkinGeometry& g = panel->geometry;
        // VirtualCenter lands in the panel's geometry as centre x, centre y and radius, in that
        // order.
        EXPECT_EQ((std::vector{g.centreX, g.centreY, g.radius}), *c.numbers) << name;
    }
}

}  // namespace
