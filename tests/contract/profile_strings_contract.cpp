/*
 * Checks the profile-string port against the system's INI rules. Each test writes exact bytes to a
 * per-test profile.ini with Put, then reads through Get, which calls GetString with the default
 * "<default>" and a 256-character buffer unless told otherwise. The Ansi and Utf16WithMark helpers
 * fix the file encoding: single-byte code page text or UTF-16 little-endian with a byte-order
 * mark. Writes through WriteString and DeleteSection are confirmed by reading the file bytes back,
 * listing names or calling Get.
 */
#include <string>
#include <vector>

#include "platform/text.h"
#include "tests/contract/contract_env.h"

namespace contract {
namespace {

using platform::Bytes;

// Copies each char as one byte without any conversion, so high bytes reach the file and are
// decoded in the code page under test.
Bytes Ansi(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// Prefixes the UTF-16 little-endian byte-order mark FF FE to the little-endian body, the form the
// system takes as a UTF-16 profile.
Bytes Utf16WithMark(const std::wstring& s) {
    Bytes out{0xFF, 0xFE};
    Bytes body = platform::text::ToUtf16Le(s);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

class ProfileContract : public ContractTest {
  protected:
    void SetUp() override {
        ContractTest::SetUp();
        // file_ is set per test, after the base fixture's SetUp has run.
        file_ = Scratch(L"profile.ini");
    }
    platform::ProfileStrings& profile() { return api().profile; }
    // ASSERT_EQ inside this void helper ends only Put on failure, not the calling test, which then
    // goes on with whatever file is there.
    void Put(const Bytes& bytes) {
        ASSERT_EQ(api().files.WriteAll(file_, bytes), platform::err::kSuccess);
    }
    std::wstring Get(const std::wstring& section, const std::wstring& key,
                     const std::wstring& def = L"<default>", std::size_t capacity = 256) {
        return profile().GetString(section, key, def, capacity, file_);
    }
    std::wstring file_;
};

// Lines end in CRLF, and each one exercises one parsing rule checked by the table below: comments,
// trimming, quotes, empty values, '=' inside values and a second section.
const char* const kSample =
    "; leading comment\r\n"
    "[Main]\r\n"
    "Plain=value\r\n"
    "  Spaced   =   padded value   \r\n"
    "Tabbed\t=\tx\t\r\n"
    "Double=\"quoted value \"\r\n"
    "Single='single'\r\n"
    "Lone=\"unbalanced\r\n"
    "Inner=a ; b\r\n"
    ";Hidden=comment\r\n"
    "Empty=\r\n"
    "Equals=a=b\r\n"
    "\r\n"
    "[Other Section]\r\n"
    "Key=other\r\n";

TEST_F(ProfileContract, ReadsValuesAsTheSystemDefinesThem) {
    Put(Ansi(kSample));
    struct Case {
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* expected;
    } cases[] = {
        {L"Main", L"Plain", L"value"},
        {L"MAIN", L"plain", L"value"},          // names without regard to case
        {L"Main", L"Spaced", L"padded value"},  // key and value trimmed
        {L" Main ", L" Plain ", L"value"},      // spaces around the arguments trimmed
        {L"Main", L"Tabbed", L"x"},
        {L"Main", L"Double", L"quoted value "},  // outer quotes removed, inside kept
        {L"Main", L"Single", L"single"},
        {L"Main", L"Lone", L"\"unbalanced"},
        {L"Main", L"Inner", L"a ; b"},       // no comments inside values
        {L"Main", L"Hidden", L"<default>"},  // a commented-out key is not found by its name
        {L"Main", L"Empty", L""},
        {L"Main", L"Equals", L"a=b"},
        {L"Other Section", L"Key", L"other"},
        {L"other section", L"KEY", L"other"},
        {L"Main", L"Key", L"<default>"},  // key of another section
        {L"Missing", L"Plain", L"<default>"},
    };
    // The failure message names the section and key of the failing case.
    for (const auto& c : cases)
        EXPECT_EQ(Get(c.section, c.key), c.expected) << Narrow(c.section) << "/" << Narrow(c.key);
}

TEST_F(ProfileContract, MissingFileGivesTheDefaultWithTrailingSpacesRemoved) {
    EXPECT_EQ(Get(L"Main", L"Plain"), L"<default>");
    // Only trailing spaces are removed from the default: "  def  " becomes "  def" with its two
    // leading spaces kept.
    EXPECT_EQ(Get(L"Main", L"Plain", L"  def  "), L"  def");
    EXPECT_EQ(Get(L"Main", L"Plain", L""), L"");
    // Reading from a missing file must not create it.
    EXPECT_FALSE(api().files.Exists(file_));
}

TEST_F(ProfileContract, ValuesAreCutAtTheBufferSize) {
    Put(Ansi("[S]\r\nK=abcdefghij\r\n"));
    // The capacity counts the terminating null, so 11 returns all ten letters, 10 returns nine, 4
    // returns "abc" and 2 returns "a".
    EXPECT_EQ(Get(L"S", L"K", L"", 11), L"abcdefghij");
    EXPECT_EQ(Get(L"S", L"K", L"", 10), L"abcdefghi");
    EXPECT_EQ(Get(L"S", L"K", L"", 4), L"abc");
    EXPECT_EQ(Get(L"S", L"K", L"", 2), L"a");
    // The default is cut the same way: capacity 5 leaves four characters, "defa".
    EXPECT_EQ(Get(L"S", L"missing", L"defaultvalue", 5), L"defa");
}

TEST_F(ProfileContract, Utf16FileWithByteOrderMarkIsRead) {
    Put(Utf16WithMark(L"[Sprache]\r\nTitel=Lautst\u00E4rke \u4E2D\u6587\r\nAnsi=plain\r\n"));
    // Characters outside the code page survive, which shows the file is read as UTF-16 and not as
    // single bytes.
    EXPECT_EQ(Get(L"Sprache", L"Titel"), L"Lautst\u00E4rke \u4E2D\u6587");
    EXPECT_EQ(Get(L"sprache", L"ansi"), L"plain");
}

TEST_F(ProfileContract, AnsiFileIsReadInTheAnsiCodePage) {
    // Byte 0xE4 is a single code page byte, which must come back as U+00E4 in the expected string.
    Put(Bytes{'[', 'S', ']', '\r', '\n', 'K', '=', 'L', 0xE4, 'r', 'm', '\r', '\n'});
    EXPECT_EQ(Get(L"S", L"K"), L"L\u00E4rm");
}

// The five bytes code page 1252 leaves undefined; Windows converts them to the C1 controls
// of the same value and back.
const char* const kUndefinedAnsi = "\x81\x8D\x8F\x90\x9D";
const wchar_t* const kUndefinedAnsiAsText = L"\u0081\u008D\u008F\u0090\u009D";

TEST_F(ProfileContract, AnsiBytesUndefinedInTheCodePageReadAsC1Controls) {
    // The angle brackets around the five bytes make any loss or trimming at either end visible.
    Put(Ansi(std::string("[S]\r\nK=<") + kUndefinedAnsi + ">\r\n"));
    EXPECT_EQ(Get(L"S", L"K"), std::wstring(L"<") + kUndefinedAnsiAsText + L">");
}

TEST_F(ProfileContract, AWriteKeepsUndefinedAnsiBytesOfOtherKeys) {
    const std::string keep = std::string("Keep=<") + kUndefinedAnsi + ">";
    Put(Ansi("[S]\r\n" + keep + "\r\nOther=1\r\n"));
    // Writing a different key in the same section must leave the Keep line's raw bytes untouched.
    ASSERT_TRUE(profile().WriteString(L"S", L"Other", std::wstring(L"2"), file_));

    auto read = api().files.ReadAll(file_);
    ASSERT_TRUE(read.ok());
    const std::string bytes(read.data.begin(), read.data.end());
    EXPECT_NE(bytes.find(keep), std::string::npos);
    WINDOWS_BEHAVIOUR("Wine rewrites the whole file") {
        EXPECT_EQ(bytes, "[S]\r\n" + keep + "\r\nOther=2\r\n");
    }
    // Reading the kept key still maps those bytes to the same C1 controls.
    EXPECT_EQ(Get(L"S", L"Keep"), std::wstring(L"<") + kUndefinedAnsiAsText + L">");
    EXPECT_EQ(Get(L"S", L"Other"), L"2");
}

TEST_F(ProfileContract, Utf8ByteOrderMarkIsNotHonoured) {
    Put(Bytes{0xEF, 0xBB, 0xBF, '[', 'S',  ']',  '\r', '\n', 'K', '=',  'v', '\r',
              '\n', '[',  'T',  ']', '\r', '\n', 'K',  '=',  'w', '\r', '\n'});
    // The mark is read as text, so the first header is not recognised; later ones are.
    WINDOWS_BEHAVIOUR("Wine honours a UTF-8 byte-order mark in profile files") {
        EXPECT_EQ(Get(L"S", L"K"), L"<default>");
    }
    // Headers after the first are still recognised, so the rest of the file stays usable.
    EXPECT_EQ(Get(L"T", L"K"), L"w");
}

TEST_F(ProfileContract, WriteCreatesFileSectionAndKeyInOrder) {
    // The first write creates the missing file along with its section and key.
    ASSERT_TRUE(profile().WriteString(L"First", L"a", std::wstring(L"1"), file_));
    ASSERT_TRUE(api().files.Exists(file_));
    ASSERT_TRUE(profile().WriteString(L"First", L"b", std::wstring(L"2"), file_));
    ASSERT_TRUE(profile().WriteString(L"Second", L"c", std::wstring(L"3"), file_));
    // "FIRST" matches the existing First section, so d is appended there and no new section
    // appears.
    ASSERT_TRUE(profile().WriteString(L"FIRST", L"d", std::wstring(L"4"), file_));
    // "A" matches key a without regard to case, so its value is replaced while the listed name
    // stays "a", as the key list below shows.
    ASSERT_TRUE(profile().WriteString(L"First", L"A", std::wstring(L"replaced"), file_));

    // Section names keep the case of their first write, in file order.
    EXPECT_EQ(profile().GetSectionNames(file_), (std::vector<std::wstring>{L"First", L"Second"}));
    EXPECT_EQ(profile().GetKeyNames(L"First", file_),
              (std::vector<std::wstring>{L"a", L"b", L"d"}));
    EXPECT_EQ(Get(L"First", L"a"), L"replaced");
    EXPECT_EQ(Get(L"First", L"d"), L"4");
    EXPECT_EQ(Get(L"Second", L"c"), L"3");
    EXPECT_TRUE(profile().GetKeyNames(L"Missing", file_).empty());
}

TEST_F(ProfileContract, WriteKeepsAUtf16FileUtf16) {
    Put(Utf16WithMark(L"[Lang]\r\nName=\u00C4rger\r\nOther=keep\r\n"));
    // Both the replaced value and the new key hold characters outside any single-byte code page,
    // so they survive only if the file stays UTF-16.
    ASSERT_TRUE(profile().WriteString(L"Lang", L"Name", std::wstring(L"\u4E2D\u6587"), file_));
    ASSERT_TRUE(profile().WriteString(L"Lang", L"New", std::wstring(L"\u00E9t\u00E9"), file_));

    auto bytes = api().files.ReadAll(file_).data;
    ASSERT_GE(bytes.size(), 2u);
    // The byte-order mark must still open the file after both writes.
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFE);
    EXPECT_EQ(Get(L"Lang", L"Name"), L"\u4E2D\u6587");
    EXPECT_EQ(Get(L"Lang", L"New"), L"\u00E9t\u00E9");
    EXPECT_EQ(Get(L"Lang", L"Other"), L"keep");
}

TEST_F(ProfileContract, DeletingKeysAndSections) {
    Put(Ansi("[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n"));
    // A null value deletes only that key; y in the same section stays.
    ASSERT_TRUE(profile().WriteString(L"A", L"x", std::nullopt, file_));
    EXPECT_EQ(Get(L"A", L"x"), L"<default>");
    EXPECT_EQ(Get(L"A", L"y"), L"2");
    // The section name matches without regard to case, so "a" deletes section A.
    ASSERT_TRUE(profile().DeleteSection(L"a", file_));
    EXPECT_EQ(profile().GetSectionNames(file_), std::vector<std::wstring>{L"B"});
    EXPECT_EQ(Get(L"B", L"z"), L"3");
}

TEST_F(ProfileContract, KeyListsNameOnlyLinesWithAnEqualsSign) {
    // name2 has no '=' and ;name3 is a comment, so neither is listed.
    Put(Ansi("[s]\r\nname1=val1\r\nname2\r\n;name3=comment\r\nname4=a\r\n[t]\r\nx=1\r\n"));
    EXPECT_EQ(profile().GetKeyNames(L"s", file_), (std::vector<std::wstring>{L"name1", L"name4"}));
    // A file that ends in a zero byte lists no key made of it.
    Put(Ansi(std::string("[s]\r\nname1=val1\r\n") + '\0'));
    EXPECT_EQ(profile().GetKeyNames(L"s", file_), std::vector<std::wstring>{L"name1"});
}

TEST_F(ProfileContract, AFileNameWithoutAFolderIsInTheWindowsFolder) {
    const std::wstring name = L"contract-profile-test.ini";
    const std::wstring inWindows = api().environment.WindowsDirectory() + L"\\" + name;
    (void)api().files.Delete(inWindows);
    ASSERT_TRUE(profile().WriteString(L"s", L"k", std::wstring(L"in windows"), name));
    EXPECT_TRUE(api().files.Exists(inWindows));
    EXPECT_EQ(profile().GetString(L"s", L"k", L"d", 64, name), L"in windows");
    // The bare name and the full path in the Windows folder read the same file.
    EXPECT_EQ(profile().GetString(L"s", L"k", L"d", 64, inWindows), L"in windows");
    EXPECT_EQ(api().files.Delete(inWindows), platform::err::kSuccess);
    // Once the file is deleted, the bare name falls back to the default.
    EXPECT_EQ(profile().GetString(L"s", L"k", L"d", 64, name), L"d");
}

TEST_F(ProfileContract, DeletingFromAMissingFileSucceedsAndLeavesAnEmptyFile) {
    const std::wstring forKey = Scratch(L"missing-key.ini");
    const std::wstring forSection = Scratch(L"missing-section.ini");
    // Deleting a key or a section from a missing file still reports success.
    EXPECT_TRUE(profile().WriteString(L"s", L"k", std::nullopt, forKey));
    EXPECT_TRUE(profile().DeleteSection(L"s", forSection));
    // An ASSERT inside the lambda ends only the lambda, so the second file is still checked when
    // the first fails.
    auto expectEmptyFile = [&](const std::wstring& path) {
        platform::ReadResult read = api().files.ReadAll(path);
        ASSERT_TRUE(read.ok()) << Narrow(path);
        EXPECT_TRUE(read.data.empty()) << Narrow(path);
    };
    WINDOWS_BEHAVIOUR("Wine creates no file when it deletes from a missing one") {
        expectEmptyFile(forKey);
        expectEmptyFile(forSection);
    }
}

TEST_F(ProfileContract, WriteIntoAMissingFolderFails) {
    // The write returns false when the parent folder does not exist.
    EXPECT_FALSE(
        profile().WriteString(L"S", L"K", std::wstring(L"v"), Scratch(L"no-such-folder\\p.ini")));
}

}  // namespace
}  // namespace contract
