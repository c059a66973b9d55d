/*
 * Checks the file port against Windows file semantics. It covers which error code and read step
 * each failed open reports, byte-exact round trips with truncating overwrites, case-insensitive
 * and non-ASCII names, and one-level folder creation. It also covers copy with fail-if-exists,
 * read-only attributes, wildcard listing and folder removal. Paths are built with the fixture's
 * Scratch helper.
 */
#include <algorithm>

#include "tests/contract/contract_env.h"

namespace contract {
namespace {

using platform::Bytes;
namespace err = platform::err;
namespace attr = platform::attr;

constexpr platform::WinError kInvalidName = 123;  // ERROR_INVALID_NAME

class FilesContract : public ContractTest {
  protected:
    platform::Files& files() { return api().files; }
    // Sorting makes the result independent of the order Find returns entries. std::sort compares
    // wchar_t code units, so "." comes before "..", and "A.ini" before "b.ini" because upper-case
    // letters sort before lower-case.
    std::vector<std::wstring> Names(const std::wstring& pattern) {
        std::vector<std::wstring> names;
        for (const auto& e : files().Find(pattern))
            names.push_back(e.name);
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(FilesContract, MissingFileAndMissingFolderAreDistinctFailures) {
    EXPECT_EQ(files().ReadAll(Scratch(L"absent.bin")).error, err::kFileNotFound);
    // A missing parent folder gives kPathNotFound, not kFileNotFound, so callers can tell the two
    // apart.
    EXPECT_EQ(files().ReadAll(Scratch(L"no-folder\\absent.bin")).error, err::kPathNotFound);
    EXPECT_FALSE(files().Exists(Scratch(L"absent.bin")));
}

TEST_F(FilesContract, PathsThatCannotBeOpenedFailAtTheOpenStep) {
    // The folder exists so that one case below can try to open a folder as a file.
    ASSERT_EQ(files().CreateFolder(Scratch(L"folder")), err::kSuccess);
    std::wstring missingDrive;
    // Scans Q: to Y: and stops at the first letter whose root does not exist; the assert after the
    // loop fails the test when every one of them is present.
    for (wchar_t letter = L'Q'; letter <= L'Y' && missingDrive.empty(); ++letter) {
        std::wstring root = std::wstring(1, letter) + L":\\";
        if (!files().Exists(root)) missingDrive = root + L"data.ini";
    }
    ASSERT_FALSE(missingDrive.empty());
    // One component of 300 characters, too long for a single name.
    const std::wstring longName(300, L'a');
    std::wstring longPath = Scratch(L"");
    // Each pass adds a ten-letter folder plus a backslash, 11 characters, until the path reaches
    // 300, beyond the MAX_PATH limit its case names.
    while (longPath.size() < 300)
        longPath += L"abcdefghij\\";
    longPath += L"data.ini";

    // error 0: any failure will do (Windows and Wine give different codes there).
    const struct {
        const char* what;
        std::wstring path;
        platform::WinError error;
    } cases[] = {
        {"missing file", Scratch(L"absent.bin"), err::kFileNotFound},
        {"missing folder", Scratch(L"no-folder\\absent.bin"), err::kPathNotFound},
        {"a folder", Scratch(L"folder"), err::kAccessDenied},
        {"'<' in the name", Scratch(L"a<b.ini"), kInvalidName},
        {"'|' in the name", Scratch(L"a|b.ini"), kInvalidName},
        {"'\"' in the name", Scratch(L"a\"b.ini"), kInvalidName},
        {"name longer than a component may be", Scratch(longName), 0},
        {"path longer than MAX_PATH", longPath, 0},
        {"missing drive", missingDrive, 0},
        {"empty path", L"", 0},
        {"network path", L"\\\\nonexistent-host.invalid\\share\\data.ini", 0},
    };
    for (const auto& c : cases) {
        // Labels any failure inside this iteration with the case description.
        SCOPED_TRACE(c.what);
        auto read = files().ReadAll(c.path);
        EXPECT_FALSE(read.ok());
        // Every case must fail while opening, never at a later read step.
        EXPECT_EQ(read.failed, platform::ReadStep::kOpen);
        if (c.error != 0) {
            EXPECT_EQ(read.error, c.error);
        } else {
            EXPECT_NE(read.error, err::kSuccess);
        }
        // A failed read must hand back no partial data.
        EXPECT_TRUE(read.data.empty());
    }
}

TEST_F(FilesContract, AWholeReadNamesNoFailedStep) {
    ASSERT_EQ(files().WriteAll(Scratch(L"whole.bin"), Bytes{1, 2, 3}), err::kSuccess);
    auto read = files().ReadAll(Scratch(L"whole.bin"));
    EXPECT_EQ(read.failed, platform::ReadStep::kNone);
    EXPECT_EQ(read.error, err::kSuccess);
    EXPECT_EQ(read.data, (Bytes{1, 2, 3}));
}

TEST_F(FilesContract, WriteThenReadGivesTheSameBytesAndOverwriteTruncates) {
    // The bytes cover zero, the line-ending bytes and high values, so any text-mode translation
    // would change what is read back.
    Bytes data = {0x00, 0xFF, 0x0D, 0x0A, 0x1A, 0x80, 0x7F};
    ASSERT_EQ(files().WriteAll(Scratch(L"data.bin"), data), err::kSuccess);
    auto read = files().ReadAll(Scratch(L"data.bin"));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.data, data);

    // Overwriting the seven-byte file with one byte must truncate it, so only 'x' remains.
    ASSERT_EQ(files().WriteAll(Scratch(L"data.bin"), Bytes{'x'}), err::kSuccess);
    EXPECT_EQ(files().ReadAll(Scratch(L"data.bin")).data, Bytes{'x'});
    // Writing no bytes still creates a file that reads successfully as empty.
    ASSERT_EQ(files().WriteAll(Scratch(L"empty.bin"), Bytes{}), err::kSuccess);
    auto empty = files().ReadAll(Scratch(L"empty.bin"));
    EXPECT_TRUE(empty.ok());
    EXPECT_TRUE(empty.data.empty());
}

TEST_F(FilesContract, NamesMatchWithoutRegardToCase) {
    ASSERT_EQ(files().WriteAll(Scratch(L"Mixed.Case.TXT"), Bytes{'a'}), err::kSuccess);
    EXPECT_TRUE(files().ReadAll(Scratch(L"mixed.case.txt")).ok());
    EXPECT_TRUE(files().Exists(Scratch(L"MIXED.CASE.txt")));
    // The listing returns the name with the case it was created with, even though lookups ignore
    // case.
    EXPECT_EQ(Names(Scratch(L"*.txt")), std::vector<std::wstring>{L"Mixed.Case.TXT"});
}

TEST_F(FilesContract, NonAsciiNamesRoundTrip) {
    // Mixes Latin letters outside ASCII with CJK characters, so any narrow-string conversion would
    // alter the name.
    const std::wstring name = L"Gr\u00FC\u00DFe \u4E2D\u6587.ini";
    ASSERT_EQ(files().WriteAll(Scratch(name), Bytes{'1'}), err::kSuccess);
    EXPECT_TRUE(files().ReadAll(Scratch(name)).ok());
    EXPECT_EQ(Names(Scratch(L"*.ini")), std::vector<std::wstring>{name});
}

TEST_F(FilesContract, CreateFolderMakesOneLevel) {
    EXPECT_EQ(files().CreateFolder(Scratch(L"one")), err::kSuccess);
    EXPECT_TRUE(files().IsFolder(Scratch(L"one")));
    // A second create of the same folder reports kAlreadyExists; a nested create whose parent is
    // missing fails with kPathNotFound and leaves no parent folder.
    EXPECT_EQ(files().CreateFolder(Scratch(L"one")), err::kAlreadyExists);
    EXPECT_EQ(files().CreateFolder(Scratch(L"two\\three")), err::kPathNotFound);
    EXPECT_FALSE(files().Exists(Scratch(L"two")));
    auto a = files().GetAttributes(Scratch(L"one"));
    ASSERT_TRUE(a.has_value());
    EXPECT_TRUE(*a & attr::kDirectory);
}

TEST_F(FilesContract, CopyHonoursFailIfExists) {
    ASSERT_EQ(files().WriteAll(Scratch(L"src.txt"), Bytes{'s'}), err::kSuccess);
    ASSERT_EQ(files().WriteAll(Scratch(L"dst.txt"), Bytes{'d'}), err::kSuccess);
    // With fail-if-exists set, the copy is refused and the destination keeps its old content.
    EXPECT_EQ(files().Copy(Scratch(L"src.txt"), Scratch(L"dst.txt"), true), err::kFileExists);
    EXPECT_EQ(files().ReadAll(Scratch(L"dst.txt")).data, Bytes{'d'});
    EXPECT_EQ(files().Copy(Scratch(L"src.txt"), Scratch(L"dst.txt"), false), err::kSuccess);
    EXPECT_EQ(files().ReadAll(Scratch(L"dst.txt")).data, Bytes{'s'});
    EXPECT_EQ(files().Copy(Scratch(L"src.txt"), Scratch(L"new.txt"), true), err::kSuccess);
    // A missing source gives kFileNotFound even with overwriting allowed.
    EXPECT_EQ(files().Copy(Scratch(L"none.txt"), Scratch(L"x.txt"), false), err::kFileNotFound);
}

TEST_F(FilesContract, ReadOnlyFileRefusesWritesAndDeletionUntilMadeNormal) {
    const auto path = Scratch(L"locked.txt");
    ASSERT_EQ(files().WriteAll(path, Bytes{'1'}), err::kSuccess);
    auto fresh = files().GetAttributes(path);
    ASSERT_TRUE(fresh.has_value());
    // A freshly written file carries exactly the archive attribute and nothing else.
    EXPECT_EQ(*fresh, attr::kArchive);

    ASSERT_EQ(files().SetAttributes(path, attr::kReadOnly), err::kSuccess);
    // The read-only attribute alone blocks deletion.
    EXPECT_EQ(files().Delete(path), err::kAccessDenied);
    WINDOWS_BEHAVIOUR("Wine keeps read-only as Unix permissions, which root may override") {
        EXPECT_EQ(files().WriteAll(path, Bytes{'2'}), err::kAccessDenied);
        EXPECT_EQ(files().ReadAll(path).data, Bytes{'1'});
    }

    // Setting kNormal clears read-only, after which deletion succeeds; a second delete reports
    // kFileNotFound.
    ASSERT_EQ(files().SetAttributes(path, attr::kNormal), err::kSuccess);
    WINDOWS_BEHAVIOUR("Wine reports every plain file as archive") {
        EXPECT_EQ(files().GetAttributes(path), std::optional<std::uint32_t>(attr::kNormal));
    }
    EXPECT_EQ(files().Delete(path), err::kSuccess);
    EXPECT_FALSE(files().Exists(path));
    EXPECT_EQ(files().Delete(path), err::kFileNotFound);
}

TEST_F(FilesContract, FindListsMatchesWithDotEntriesForStar) {
    ASSERT_EQ(files().CreateFolder(Scratch(L"list")), err::kSuccess);
    for (const wchar_t* name : {L"b.ini", L"A.ini", L"c.txt"})
        ASSERT_EQ(files().WriteAll(Scratch(L"list\\") + name, Bytes{'x'}), err::kSuccess);
    ASSERT_EQ(files().CreateFolder(Scratch(L"list\\sub")), err::kSuccess);

    EXPECT_EQ(Names(Scratch(L"list\\*.ini")), (std::vector<std::wstring>{L"A.ini", L"b.ini"}));
    // A bare "*" also lists the "." and ".." entries and the subfolder.
    EXPECT_EQ(Names(Scratch(L"list\\*")),
              (std::vector<std::wstring>{L".", L"..", L"A.ini", L"b.ini", L"c.txt", L"sub"}));
    // "?" matches exactly one character, and the extension matches without regard to case.
    EXPECT_EQ(Names(Scratch(L"list\\?.TXT")), std::vector<std::wstring>{L"c.txt"});
    // A pattern in a missing folder gives an empty list, not an error.
    EXPECT_TRUE(files().Find(Scratch(L"missing\\*")).empty());
    // Each entry matching s* must be the subfolder and report itself as a folder.
    for (const auto& e : files().Find(Scratch(L"list\\s*"))) {
        EXPECT_EQ(e.name, L"sub");
        EXPECT_TRUE(e.IsFolder());
    }
}

TEST_F(FilesContract, FolderRemovalNeedsAnEmptyFolderAndReadingAFolderIsRefused) {
    ASSERT_EQ(files().CreateFolder(Scratch(L"full")), err::kSuccess);
    ASSERT_EQ(files().WriteAll(Scratch(L"full\\f.txt"), Bytes{'x'}), err::kSuccess);
    // Opening a folder for reading is refused with kAccessDenied.
    EXPECT_EQ(files().ReadAll(Scratch(L"full")).error, err::kAccessDenied);
    // A folder that still holds a file cannot be removed until the file is deleted.
    EXPECT_EQ(files().RemoveFolder(Scratch(L"full")), err::kDirNotEmpty);
    ASSERT_EQ(files().Delete(Scratch(L"full\\f.txt")), err::kSuccess);
    EXPECT_EQ(files().RemoveFolder(Scratch(L"full")), err::kSuccess);
    EXPECT_FALSE(files().Exists(Scratch(L"full")));
}

}  // namespace
}  // namespace contract
