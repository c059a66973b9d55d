/*
 * Tests how CDeviceIdMgr loads an encrypted device-ID group from a UTF-16 configuration file and
 * then uses it. It covers LoadGroup's result codes, how each "label=pattern=token" line is split
 * and checked, wildcard matching of hardware IDs, export of the table to the registry, and
 * ParseVidPid. The fixture writes the text into the simulated file system and loads one section.
 * Entry builds a line whose token comes from the test helper for the same pattern, so a
 * well-formed entry is accepted only when the manager's own check of the token agrees. Accepted
 * entries land in idTable keyed by pattern, and IsSupportedId matches against that table.
 */
#include <gtest/gtest.h>

#include "foundation/device_id_group.h"
#include "foundation/tests/test_machine.h"
#include "foundation/tests/token_helpers.h"

namespace foundation {
namespace {

using namespace foundation::testing;

const std::wstring kConfig = L"C:\\Program Files\\App\\AudioConfig.cfg";
const std::wstring kPattern = L"USB\\VID_D47A&PID_7AXX&REV_0100&MI_00";

class DeviceIdGroupTest : public ::testing::Test {
  protected:
    int LoadText(const std::wstring& text, const std::wstring& section = kUsbGroupSection) {
        machine_.files().Put(kConfig, Utf16File(text));
        return manager_.LoadGroup(kConfig, section);
    }
    std::wstring Entry(const std::wstring& label, const std::wstring& pattern) {
        // The token is computed from the same pattern written on the line; lines built any other
        // way serve to test refusal.
        return label + L"=" + pattern + L"=" + Token(pattern) + L"\r\n";
    }
    platform::sim::SimMachine machine_;
    platform::Platform api_ = machine_.platform();
    CDeviceIdMgr manager_{api_};
};

TEST_F(DeviceIdGroupTest, LoadResults) {
    EXPECT_EQ(manager_.LoadGroup(L"C:\\missing.cfg", kUsbGroupSection), group_load::kFileNotLoaded);
    EXPECT_EQ(LoadText(L"[Other]\r\na=b\r\n"), group_load::kNoSection);
    EXPECT_EQ(LoadText(L"[USB_VID_PID]\r\n; nothing\r\n"), group_load::kNoPairs);
    // Section names are matched with their case, so the lower-case header counts as missing even
    // though its entry is valid.
    EXPECT_EQ(LoadText(L"[usb_vid_pid]\r\n" + Entry(L"a", kPattern)), group_load::kNoSection);
    EXPECT_EQ(LoadText(L"[USB_VID_PID]\r\n" + Entry(L"a", kPattern)), group_load::kLoaded);
    EXPECT_EQ(manager_.idTable().size(), 1u);
    // Every file and handle the load opened has been closed again on the successful path.
    EXPECT_EQ(machine_.OpenHandles(), 0u);
}

TEST_F(DeviceIdGroupTest, FailedFileLoadKeepsTheTable) {
    ASSERT_EQ(LoadText(L"[USB_VID_PID]\r\n" + Entry(L"a", kPattern)), group_load::kLoaded);
    // A file that cannot be read leaves the previous load's table in place.
    EXPECT_EQ(manager_.LoadGroup(L"C:\\missing.cfg", kUsbGroupSection), group_load::kFileNotLoaded);
    EXPECT_TRUE(manager_.IsSupportedId(kPattern));
    // A readable file that lacks the section does clear the table, so a failed load does not
    // always keep the old group.
    EXPECT_EQ(LoadText(L"[HID_VID_PID]\r\n" + Entry(L"a", kPattern)), group_load::kNoSection);
    EXPECT_FALSE(manager_.IsSupportedId(kPattern));  // a missing section empties the group
}

TEST_F(DeviceIdGroupTest, EntryForms) {
    const std::wstring token = Token(kPattern);
    // kPattern has 36 characters, which pad to 40 bytes in 8-byte blocks. Since 40 = 3·13 + 1, the
    // Base64 token ends in two '='.
    ASSERT_EQ(token.substr(token.size() - 2), L"==");          // 40 bytes of ciphertext
    // 21 characters pad to 24 bytes, a multiple of 3, so this token ends in no '='.
    const std::wstring noPadding = L"USB\\VID_D47A&PID_7A01";  // 24 bytes of ciphertext
    ASSERT_EQ(Token(noPadding).find(L'='), std::wstring::npos);

    // Spaces around the label, the pattern and the token are trimmed, since the spaced entry is
    // the one accepted.
    ASSERT_EQ(LoadText(L"[USB_VID_PID]\r\n"
                       L"spaced =  " +
                       kPattern + L"  =  " + token +
                       L"  \r\n"
                       // Without a label the pattern becomes the label and the token the
                       // value: without padding it has no '=' ...
                       + noPadding + L"=" + Token(noPadding) +
                       L"\r\n"
                       // ... and with two padding characters "=" is left as the token.
                       + kPattern + L"=" + token +
                       L"\r\n"
                       L"case=usb\\vid_d47a&pid_7axx&rev_0100&mi_00=" +
                       token + L"\r\n"),
              group_load::kLoaded);
    // Only the spaced entry is accepted: the lower-case pattern is not what was encrypted.
    ASSERT_EQ(manager_.idTable().size(), 1u);
    EXPECT_EQ(manager_.idTable().begin()->first, kPattern);
    EXPECT_EQ(manager_.idTable().begin()->second, token);
    // entries() keeps every parsed line, refused or not; only idTable is limited to lines whose
    // token checks out.
    EXPECT_EQ(manager_.entries().size(), 4u);
    EXPECT_FALSE(manager_.IsSupportedId(noPadding));
}

TEST_F(DeviceIdGroupTest, EmptyPatternOrTokenStopsWithFour) {
    // Without a label, a token with one padding character leaves an empty token.
    const std::wstring onePad = L"HID\\VID_D47A&PID_7AXX&MI_03";  // 32 bytes of ciphertext
    std::wstring onePadToken = Token(onePad);
    ASSERT_EQ(onePadToken.back(), L'=');
    ASSERT_NE(onePadToken[onePadToken.size() - 2], L'=');
    EXPECT_EQ(LoadText(L"[USB_VID_PID]\r\n" + Entry(L"a", kPattern) + onePad + L"=" + onePadToken +
                       L"\r\n" + Entry(L"c", L"USB\\VID_1111&PID_2222")),
              group_load::kEmptyPatternOrToken);
    // The entry before it stays, the one after it is never looked at.
    EXPECT_TRUE(manager_.IsSupportedId(kPattern));
    EXPECT_FALSE(manager_.IsSupportedId(L"USB\\VID_1111&PID_2222"));
    // A pattern of a single space trims to nothing and stops the load in the same way.
    EXPECT_EQ(LoadText(L"[USB_VID_PID]\r\na= =" + Token(kPattern) + L"\r\n"),
              group_load::kEmptyPatternOrToken);
}

TEST_F(DeviceIdGroupTest, DuplicateLabelsGiveTheFirstValueTwice) {
    ASSERT_EQ(LoadText(L"[USB_VID_PID]\r\n" + Entry(L"a", kPattern) +
                       Entry(L"a", L"USB\\VID_1111&PID_2222")),
              group_load::kLoaded);
    EXPECT_EQ(manager_.entries().size(), 2u);
    // Both lines are looked up by the label "a" and both receive the first line's value, so
    // kPattern is stored twice and the second pattern is never stored.
    EXPECT_EQ(manager_.idTable().count(kPattern), 2u);
    EXPECT_FALSE(manager_.IsSupportedId(L"USB\\VID_1111&PID_2222"));
}

TEST_F(DeviceIdGroupTest, TokenOfAnotherKeyOrPatternIsRefused) {
    GroupKey other = BuildGroupKey();
    // Flipping 0x10 changes a key bit that DES uses, so this token really comes from another key.
    other[0] ^= 0x10;  // DES ignores the lowest bit of each key byte
    // The three lines fail in different ways: a wrong key, a pattern (MI_01) other than the one
    // encrypted, and a pattern with inner spaces, which are not trimmed. Refusals are not load
    // errors, so the result is still kLoaded, with an empty table.
    ASSERT_EQ(
        LoadText(L"[USB_VID_PID]\r\na=" + kPattern + L"=" + Token(kPattern, other) +
                 L"\r\nb=USB\\VID_D47A&PID_7AXX&REV_0100&MI_01=" + Token(kPattern) +
                 L"\r\nc=USB\\VID_D47A&PID_7AXX & REV_0100&MI_00=" + Token(kPattern) + L"\r\n"),
        group_load::kLoaded);
    EXPECT_TRUE(manager_.idTable().empty());
}

TEST_F(DeviceIdGroupTest, WildcardMatching) {
    ASSERT_EQ(LoadText(L"[USB_VID_PID]\r\n" + Entry(L"a", kPattern) +
                       Entry(L"b", L"HID\\VID_D47A&PID_7axx")),
              group_load::kLoaded);
    struct Case {
        std::wstring id;
        bool supported;
    };
    // An 'X' or 'x' in a pattern matches any one character, other characters match regardless of
    // case, and the lengths must be equal. So 7A01 and 7a%z match 7AXX, while MI_000, MI_0 and
    // D47B do not match.
    const Case cases[] = {
        {L"USB\\VID_D47A&PID_7AXX&REV_0100&MI_00", true},
        {L"USB\\VID_D47A&PID_7A01&REV_0100&MI_00", true},
        {L"usb\\vid_d47a&pid_7a%z&rev_0100&mi_00", true},
        {L"USB\\VID_D47A&PID_7A01&REV_0100&MI_01", false},
        {L"USB\\VID_D47A&PID_7A01&REV_0100&MI_000", false},
        {L"USB\\VID_D47A&PID_7A01&REV_0100&MI_0", false},
        {L"USB\\VID_D47B&PID_7A01&REV_0100&MI_00", false},
        {L"HID\\VID_D47A&PID_7A99", true},  // a lower-case x is a wildcard as well
        {L"HID\\VID_D47A&PID_7B99", false},
        {L"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(manager_.IsSupportedId(c.id), c.supported) << Narrow(c.id);
}

TEST_F(DeviceIdGroupTest, NewManagerMatchesNothing) {
    EXPECT_FALSE(manager_.IsSupportedId(kPattern));
}

TEST_F(DeviceIdGroupTest, ExportWritesTheTableInPatternOrder) {
    const std::wstring second = L"USB\\VID_D47A&PID_7AXX&REV_0100&MI_03";
    ASSERT_EQ(LoadText(L"[USB_VID_PID]\r\n" + Entry(L"z", second) + Entry(L"a", kPattern)),
              group_load::kLoaded);
    // Values are named "1", "2" and so on after the patterns in sorted order, not file order.
    // MI_00 sorts before MI_03, so kPattern becomes "1" even though its line came second.
    EXPECT_EQ(manager_.ExportGroupToRegistry(kUsbGroupDisplayName), 0);
    const std::wstring key = L"SOFTWARE\\Vyre USB DeviceId Group";
    platform::RegValue value;
    using platform::RegRoot;
    using platform::RegView;
    ASSERT_EQ(api_.registry.QueryValue(RegRoot::LocalMachine, key, RegView::Default, L"1", value),
              platform::err::kSuccess);
    // Each value is a string made of the pattern, a comma and its token.
    EXPECT_EQ(value, platform::RegValue::String(kPattern + L"," + Token(kPattern)));
    ASSERT_EQ(api_.registry.QueryValue(RegRoot::LocalMachine, key, RegView::Default, L"2", value),
              platform::err::kSuccess);
    EXPECT_EQ(value.AsString(), second + L"," + Token(second));
    // Numbering stops at the table size, so no "3" is written.
    EXPECT_NE(api_.registry.QueryValue(RegRoot::LocalMachine, key, RegView::Default, L"3", value),
              platform::err::kSuccess);
}

TEST_F(DeviceIdGroupTest, ParseVidPid) {
    struct Case {
        std::wstring text;
        std::uint16_t vendor;
        std::uint16_t product;
    };
    // Hex digits may be in either case and are read up to the first non-hex character, so "12G4"
    // gives 0x12 and "D4" gives 0xD4. "Vid_" and "Pid_" are accepted, but all-lower-case "vid_"
    // and "pid_" are not, and a product without a vendor before it gives 0, 0.
    const Case cases[] = {
        {L"USB\\VID_D47A&PID_7A1B&REV_0100&MI_00", 0xD47A, 0x7A1B},
        {L"HID\\Vid_d47a&Pid_7a1b", 0xD47A, 0x7A1B},
        {L"USB\\vid_d47a&pid_7a1b", 0, 0},
        {L"USB\\VID_12G4&PID_0001", 0x12, 0x0001},
        {L"USB\\VID_D47A", 0xD47A, 0},
        {L"USB\\VID_D4", 0xD4, 0},
        {L"USB\\VID_D47A&pid_1234", 0xD47A, 0},
        {L"PID_1234", 0, 0},
        {L"", 0, 0},
    };
    for (const Case& c : cases) {
        // Both outputs start at 0xFFFF, so the expected zeros show that ParseVidPid writes 0 when
        // a number is not found instead of leaving the output untouched.
        std::uint16_t vendor = 0xFFFF, product = 0xFFFF;
        ParseVidPid(c.text, vendor, product);
        EXPECT_EQ(vendor, c.vendor) << Narrow(c.text);
        EXPECT_EQ(product, c.product) << Narrow(c.text);
    }
}

}  // namespace
}  // namespace foundation
