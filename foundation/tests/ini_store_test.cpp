/*
 * Tests for CIniMgr loading files from a simulated machine's file store: byte-order-mark detection
 * and decoding, the result code for each failed read step, splitting and trimming of lines, and
 * section and key lookup. Load puts bytes at one fixed path and calls LoadFile, so each call
 * replaces the file and reloads it. Encode builds the bytes for each IniEncoding. The tests show
 * that path() takes the new path even when a load fails, that a failed open or read keeps the
 * earlier content, and that undecodable content clears it.
 */
#include <gtest/gtest.h>

#include "foundation/ini_store.h"
#include "foundation/tests/test_machine.h"

namespace foundation {
namespace {

using platform::Bytes;
using testing::Utf8Bytes;

// The one path that Load overwrites; tests that need a second file use their own paths beside it.
const std::wstring kPath = L"C:\\data\\test.ini";

class IniStoreTest : public ::testing::Test {
  protected:
    // Put replaces any earlier file at kPath, so each call reloads from scratch and returns the
    // ini_load code from LoadFile.
    int Load(const Bytes& content) {
        machine_.files().Put(kPath, content);
        return store_.LoadFile(kPath);
    }
    platform::sim::SimMachine machine_;
    CIniMgr store_{machine_.files()};
};

// "[S]\nk=v\n" in each encoding, with and without its byte-order mark.
Bytes Encode(const std::wstring& text, IniEncoding encoding) {
    Bytes out;
    // Writes the low `bytes` bytes of v, most significant first when big. For example, 0xFEFF as
    // two bytes gives FE FF big-endian and FF FE little-endian, and as four little-endian bytes it
    // gives FF FE 00 00.
    auto unit = [&](std::uint32_t v, int bytes, bool big) {
        for (int i = 0; i < bytes; ++i) {
            int shift = big ? 8 * (bytes - 1 - i) : 8 * i;
            out.push_back(static_cast<std::uint8_t>(v >> shift));
        }
    };
    switch (encoding) {
        // Only the low byte of each character is kept and no mark is written, so this form suits
        // text below U+0100 only.
        case IniEncoding::SingleByte:
            for (wchar_t c : text)
                out.push_back(static_cast<std::uint8_t>(c));
            break;
        case IniEncoding::Utf8: {
            out = {0xEF, 0xBB, 0xBF};
            std::string u = platform::text::ToUtf8(text);
            out.insert(out.end(), u.begin(), u.end());
            break;
        }
        case IniEncoding::Utf16Le:
        case IniEncoding::Utf16Be: {
            bool big = encoding == IniEncoding::Utf16Be;
            unit(0xFEFF, 2, big);
            for (wchar_t c : text)
                unit(static_cast<std::uint16_t>(c), 2, big);
            break;
        }
        case IniEncoding::Utf32Le:
        case IniEncoding::Utf32Be: {
            bool big = encoding == IniEncoding::Utf32Be;
            // Each character is cast to 16 bits before it is widened to four bytes, so only
            // characters up to U+FFFF are encoded.
            unit(0xFEFF, 4, big);
            for (wchar_t c : text)
                unit(static_cast<std::uint16_t>(c), 4, big);
            break;
        }
    }
    return out;
}

TEST_F(IniStoreTest, EveryByteOrderMarkIsDecoded) {
    // The e-acute takes two bytes in UTF-8 and the CJK character takes three, so multi-byte
    // decoding is checked in every encoding.
    const std::wstring text = L"[Sect]\r\nName=Value \u00e9\u4e2d\r\n";
    for (IniEncoding encoding : {IniEncoding::Utf8, IniEncoding::Utf16Le, IniEncoding::Utf16Be,
                                 IniEncoding::Utf32Le, IniEncoding::Utf32Be}) {
        SCOPED_TRACE(static_cast<int>(encoding));
        ASSERT_EQ(Load(Encode(text, encoding)), ini_load::kLoaded);
        EXPECT_EQ(store_.encoding(), encoding);
        EXPECT_EQ(store_.GetValue(L"Sect", L"Name"), L"Value \u00e9\u4e2d");
    }
    // With no mark the file loads as SingleByte, and the lone byte E9 becomes U+00E9.
    ASSERT_EQ(Load(Utf8Bytes("[Sect]\nName=caf\xe9\n")), ini_load::kLoaded);
    EXPECT_EQ(store_.encoding(), IniEncoding::SingleByte);
    EXPECT_EQ(store_.GetValue(L"Sect", L"Name"), L"caf\u00e9");  // each byte widened
}

TEST_F(IniStoreTest, ByteOrderMarkDetection) {
    struct Case {
        Bytes head;
        IniEncoding encoding;
        std::size_t length;
    };
    // FF FE 00 00 is taken as UTF-32LE ahead of UTF-16LE, while FF FE 41 00 is a two-byte UTF-16LE
    // mark. Cut-off marks and empty input give SingleByte with length 0.
    const Case cases[] = {
        {{0xFF, 0xFE, 0x00, 0x00}, IniEncoding::Utf32Le, 4},
        {{0x00, 0x00, 0xFE, 0xFF}, IniEncoding::Utf32Be, 4},
        {{0xEF, 0xBB, 0xBF}, IniEncoding::Utf8, 3},
        {{0xFF, 0xFE, 0x41, 0x00}, IniEncoding::Utf16Le, 2},
        {{0xFE, 0xFF}, IniEncoding::Utf16Be, 2},
        {{0xEF, 0xBB}, IniEncoding::SingleByte, 0},
        {{0xFF}, IniEncoding::SingleByte, 0},
        {{}, IniEncoding::SingleByte, 0},
        {{0x00, 0x00, 0xFE}, IniEncoding::SingleByte, 0},
    };
    for (const Case& c : cases) {
        // The length reported is the number of mark bytes to skip before the text.
        ByteOrderMark mark = DetectByteOrderMark(c.head.data(), c.head.size());
        EXPECT_EQ(mark.encoding, c.encoding) << c.head.size();
        EXPECT_EQ(mark.length, c.length) << c.head.size();
    }
}

TEST_F(IniStoreTest, UndecodableContentGivesFiveAndClears) {
    // In the last two cases the body after the mark is three bytes long ('a' 0 0, then 'a' 0 'b').
    // That is neither a multiple of four nor of two.
    const Bytes cases[] = {
        {0xEF, 0xBB, 0xBF, '[', 'a', ']', 0xF0, 0x9F, 0x98, 0x80},  // four-byte UTF-8
        {0xEF, 0xBB, 0xBF, 'a', 0x80},                              // bad lead byte
        {0xEF, 0xBB, 0xBF, 'a', 0xFE},                              // bad lead byte
        {0xEF, 0xBB, 0xBF, 0xC3, 0x41},                             // bad continuation
        {0xEF, 0xBB, 0xBF, 'a', 0xE4, 0xB8},                        // cut sequence
        {0xFF, 0xFE, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00},           // UTF-32 above U+FFFF
        {0x00, 0x00, 0xFE, 0xFF, 0x00, 0x01, 0x00, 0x00},           // same, big-endian
        {0xFF, 0xFE, 0x00, 0x00, 'a', 0, 0},                        // UTF-32 length
        {0xFF, 0xFE, 'a', 0, 'b'},                                  // odd UTF-16 length
    };
    for (const Bytes& content : cases) {
        // A good file is loaded first so that the clearing after a decode failure can be seen.
        ASSERT_EQ(Load(Utf8Bytes("[Old]\nk=v\n")), ini_load::kLoaded);
        EXPECT_EQ(Load(content), ini_load::kCannotDecode) << content.size();
        EXPECT_FALSE(store_.HasSection(L"Old"));
        EXPECT_TRUE(store_.lines().empty());
    }
}

TEST_F(IniStoreTest, FiveAndSixByteUtf8FormsDecodeWhenTheyStayInThePlane) {
    // Overlong forms are not checked: a five-byte form of 'A' is 'A'.
    ASSERT_EQ(Load({0xEF, 0xBB, 0xBF, '[', 's', ']', '\n', 'k', '=', 0xF8, 0x80, 0x80, 0x81, 0x81}),
              ini_load::kLoaded);
    // F8 is a five-byte lead with payload bits 00; the continuations 80 80 81 81 add 000000 000000
    // 000001 000001. The total is 0x41. The six-byte form FC 80 80 80 81 81 reaches the same
    // value.
    EXPECT_EQ(store_.GetValue(L"s", L"k"), L"A");
    ASSERT_EQ(
        Load({0xEF, 0xBB, 0xBF, '[', 's', ']', '\n', 'k', '=', 0xFC, 0x80, 0x80, 0x80, 0x81, 0x81}),
        ini_load::kLoaded);
    EXPECT_EQ(store_.GetValue(L"s", L"k"), L"A");
}

TEST_F(IniStoreTest, Utf16LittleEndianStartingWithNulIsTakenAsUtf32) {
    // FF FE 00 00: the first character U+0000 makes it a UTF-32 mark; the rest is 6 bytes.
    EXPECT_EQ(Load({0xFF, 0xFE, 0x00, 0x00, 'a', 0x00, 'b', 0x00, 'c', 0x00}),
              ini_load::kCannotDecode);
    // The encoding from the mark is still reported after the decode fails on the six leftover
    // bytes.
    EXPECT_EQ(store_.encoding(), IniEncoding::Utf32Le);
}

TEST_F(IniStoreTest, MissingFileKeepsThePreviousContentButNotThePath) {
    ASSERT_EQ(Load(Utf8Bytes("[A]\nk=v\n")), ini_load::kLoaded);
    EXPECT_EQ(store_.LoadFile(L"C:\\data\\missing.ini"), ini_load::kCannotOpen);
    // The failed load still records the path it tried, while the values from the earlier load stay
    // readable.
    EXPECT_EQ(store_.path(), L"C:\\data\\missing.ini");
    EXPECT_EQ(store_.GetValue(L"A", L"k"), L"v");
    EXPECT_EQ(store_.LoadFile(L"C:\\nowhere\\x.ini"), ini_load::kCannotOpen);
}

TEST_F(IniStoreTest, EachFailedReadStepGivesItsCodeAndKeepsThePreviousContent) {
    using platform::ReadStep;
    const std::wstring kBad = L"C:\\data\\bad.ini";
    struct Case {
        const char* what;
        std::wstring path;
        ReadStep step;  // fault injected on kBad; kNone for none
        platform::WinError error;
        int expected;
    };
    // Bad paths such as a folder, invalid characters, a 300-character name, an absent drive, a
    // network share or an empty path all give kCannotOpen with no fault injected. Injected faults
    // map by step: open to kCannotOpen, size to kNoLength, memory to kNoMemory and read to
    // kReadFailed, whatever the error code.
    const Case cases[] = {
        {"missing file", L"C:\\data\\missing.ini", ReadStep::kNone, 0, ini_load::kCannotOpen},
        {"missing folder", L"C:\\nowhere\\x.ini", ReadStep::kNone, 0, ini_load::kCannotOpen},
        {"a folder", L"C:\\data", ReadStep::kNone, 0, ini_load::kCannotOpen},
        {"invalid name", L"C:\\data\\a<b>.ini", ReadStep::kNone, 0, ini_load::kCannotOpen},
        {"name too long", L"C:\\data\\" + std::wstring(300, L'n') + L".ini", ReadStep::kNone, 0,
         ini_load::kCannotOpen},
        {"missing drive", L"Q:\\test.ini", ReadStep::kNone, 0, ini_load::kCannotOpen},
        {"network path", L"\\\\server\\share\\test.ini", ReadStep::kNone, 0, ini_load::kCannotOpen},
        {"no path", L"", ReadStep::kNone, 0, ini_load::kCannotOpen},
        {"open refused", kBad, ReadStep::kOpen, platform::err::kSharingViolation,
         ini_load::kCannotOpen},
        {"size unknown", kBad, ReadStep::kSize, platform::err::kInvalidParameter,
         ini_load::kNoLength},
        {"no buffer", kBad, ReadStep::kMemory, platform::err::kNotEnoughMemory,
         ini_load::kNoMemory},
        {"read refused", kBad, ReadStep::kRead, 23 /* ERROR_CRC */, ini_load::kReadFailed},
        {"read of a locked region", kBad, ReadStep::kRead, 33 /* ERROR_LOCK_VIOLATION */,
         ini_load::kReadFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Load(Utf8Bytes("[A]\nk=v\n")), ini_load::kLoaded);
        machine_.files().Put(kBad, Utf8Bytes("[B]\nk=w\n"));
        // Faults are cleared before each case so that an earlier injection on kBad cannot carry
        // over.
        machine_.files().ClearReadFaults();
        if (c.step != ReadStep::kNone) machine_.files().FailRead(kBad, c.step, c.error);
        EXPECT_EQ(store_.LoadFile(c.path), c.expected);
        EXPECT_EQ(store_.path(), c.path);
        EXPECT_EQ(store_.GetValue(L"A", L"k"), L"v");
        EXPECT_FALSE(store_.HasSection(L"B"));
        // "[A]\nk=v\n" gives exactly two lines; the final line feed adds none.
        EXPECT_EQ(store_.lines(), (std::vector<std::wstring>{L"[A]", L"k=v"}));
    }
}

TEST_F(IniStoreTest, AShortReadIsAFailedRead) {
    const std::wstring kBad = L"C:\\data\\short.ini";
    ASSERT_EQ(Load(Utf8Bytes("[A]\nk=v\n")), ini_load::kLoaded);
    machine_.files().Put(kBad, Utf8Bytes("[B]\nk=w\n"));
    machine_.files().ShortRead(kBad, 4);  // "[B]\n" of nine bytes
    // Delivering fewer bytes than the file size fails the whole load instead of parsing the
    // partial text.
    EXPECT_EQ(store_.LoadFile(kBad), ini_load::kReadFailed);
    EXPECT_EQ(store_.GetValue(L"A", L"k"), L"v");
    EXPECT_FALSE(store_.HasSection(L"B"));

    machine_.files().ShortRead(kBad, 9);  // every byte delivered
    // Once every byte arrives, the load replaces [A] with [B].
    EXPECT_EQ(store_.LoadFile(kBad), ini_load::kLoaded);
    EXPECT_EQ(store_.GetValue(L"B", L"k"), L"w");
    EXPECT_FALSE(store_.HasSection(L"A"));
}

TEST_F(IniStoreTest, EmptyFileLoadsWithoutLines) {
    // Zero bytes have no mark and load as SingleByte with nothing in them.
    EXPECT_EQ(Load({}), ini_load::kLoaded);
    EXPECT_TRUE(store_.lines().empty());
    EXPECT_TRUE(store_.sections().empty());
}

TEST_F(IniStoreTest, LinesAreSplitAndTrimmed) {
    ASSERT_EQ(Load(Utf8Bytes("\n\n  a = b \r\n\r\n\t x \n \r \n")), ini_load::kLoaded);
    // Runs of line feeds give nothing; spaces go first, then carriage returns, so a space
    // before the CR stays; a piece that trims to nothing stays as an empty line.
    std::vector<std::wstring> expected = {L"a = b ", L"", L"\t x", L""};
    // Splitting on line feeds gives "  a = b \r", "\r", "\t x " and " \r " besides the empty runs.
    // The tab in "\t x " survives because only spaces are trimmed, and " \r " loses its spaces and
    // then its CR, leaving an empty line.
    EXPECT_EQ(store_.lines(), expected);
}

TEST_F(IniStoreTest, SectionsPairsAndDuplicates) {
    ASSERT_EQ(Load(Utf8Bytes("before=dropped\n"
                             "[Main]\n"
                             "; comment=no\n"
                             "#hash=yes\n"
                             "Key=first\n"
                             "Key=second\n"
                             " spaced = value \n"
                             "noequals\n"
                             "=emptyname\n"
                             "[Main] ; not a header\n"
                             "[Other]\n"
                             "Key=other\n"
                             "[Main]\n"
                             "Key=later\n"
                             "Extra=1\n"
                             "[]\n"
                             "e=empty\n")),
              ini_load::kLoaded);
    EXPECT_TRUE(store_.HasSection(L"Main"));
    // The "[]" header makes a section whose name is empty.
    EXPECT_TRUE(store_.HasSection(L""));
    // Section names are compared with case.
    EXPECT_FALSE(store_.HasSection(L"main"));
    // With duplicate keys in one section, the first one wins.
    EXPECT_EQ(store_.GetValue(L"Main", L"Key"), L"first");
    // Only the ';' line is a comment; the '#' line is an ordinary pair whose key is "#hash".
    EXPECT_EQ(store_.GetValue(L"Main", L"#hash"), L"yes");
    // The line is trimmed to "spaced = value" and split at '=' without further trimming, giving
    // key "spaced " and value " value".
    EXPECT_EQ(store_.GetValue(L"Main", L"spaced "), L" value");
    EXPECT_EQ(store_.GetValue(L"Main", L"spaced"), L"");
    // The second [Main] is a separate section, and lookup stops at the first section with the
    // name.
    EXPECT_EQ(store_.GetValue(L"Main", L"Extra"), L"");  // later sections are never searched
    // Pairs before the first header belong to no section.
    EXPECT_EQ(store_.GetValue(L"Main", L"before"), L"");
    EXPECT_EQ(store_.GetValue(L"Main", L""), L"");
    EXPECT_EQ(store_.GetValue(L"Other", L"Key"), L"other");
    EXPECT_EQ(store_.GetValue(L"", L"e"), L"empty");
    EXPECT_EQ(store_.GetValue(L"Missing", L"Key"), L"");

    std::vector<std::wstring> names = {L"stale"};
    // For a section that is found, the list is replaced, so "stale" goes. Lines without '=' and
    // the "=emptyname" pair give no names.
    store_.GetValueNames(L"Main", names);
    std::vector<std::wstring> expected = {L"#hash", L"Key", L"Key", L"spaced "};
    EXPECT_EQ(names, expected);
    store_.GetValueNames(L"MAIN", names);
    EXPECT_EQ(names, expected);  // left as it was
    // The four sections are Main, Other, the second Main and the empty name; "[Main] ; not a
    // header" stays a line inside the first Main.
    EXPECT_EQ(store_.sections().size(), 4u);
}

TEST_F(IniStoreTest, HeaderWithTrailingSpacesBeforeTheCarriageReturnOnlyRenames) {
    // "[Renamed]  \r": the first trim keeps its spaces (the CR is last), so the document
    // sees no header; inside [First] the second trim makes it a header that renames the
    // section's own name only.
    ASSERT_EQ(Load(Utf8Bytes("[First]\r\na=1\r\n[Renamed]  \r\nb=2\r\n")), ini_load::kLoaded);
    ASSERT_EQ(store_.sections().size(), 1u);
    EXPECT_EQ(store_.sections()[0]->name, L"First");
    EXPECT_EQ(store_.sections()[0]->section.name(), L"Renamed");
    EXPECT_FALSE(store_.HasSection(L"Renamed"));
    EXPECT_EQ(store_.GetValue(L"First", L"b"), L"2");
    // rawLines keeps all four lines of the section, including the header line that renamed it.
    EXPECT_EQ(store_.sections()[0]->rawLines.size(), 4u);
}

TEST_F(IniStoreTest, SectionQueries) {
    CIniSection section;
    // Parse takes the lines directly, treating the first one as the header, and trims " a=1 " to
    // "a=1".
    section.Parse({L"[Name]", L" a=1 ", L";c=3", L"b=2 \r\n", L"a=9"});
    EXPECT_EQ(section.name(), L"Name");
    EXPECT_EQ(section.GetValue(L"a"), L"1");
    EXPECT_EQ(section.GetValue(L"b"), L"2 \r");  // spaces, then CRs, then LFs are trimmed
    EXPECT_EQ(section.GetValue(L""), L"");
    std::vector<std::wstring> names = {L"stale"};
    // Names come in line order with duplicates kept, and the stale entry is replaced.
    section.GetValueNames(names);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"a", L"b", L"a"}));
}

TEST_F(IniStoreTest, ReloadReplacesEverything) {
    ASSERT_EQ(Load(Utf8Bytes("[A]\nk=1\n")), ini_load::kLoaded);
    ASSERT_EQ(Load(Utf8Bytes("[B]\nk=2\n")), ini_load::kLoaded);
    EXPECT_FALSE(store_.HasSection(L"A"));
    EXPECT_EQ(store_.GetValue(L"B", L"k"), L"2");
    // Clear empties the store without any load.
    store_.Clear();
    EXPECT_FALSE(store_.HasSection(L"B"));
}

}  // namespace
}  // namespace foundation
