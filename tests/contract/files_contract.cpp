#include <algorithm>

#include "tests/contract/contract_env.h"

namespace contract {
namespace {

using platform::Bytes;
namespace err = platform::err;
namespace attr = platform::attr;

class FilesContract : public ContractTest {
protected:
    platform::Files& files() { return api().files; }
    std::vector<std::wstring> Names(const std::wstring& pattern) {
        std::vector<std::wstring> names;
        for (const auto& e : files().Find(pattern)) names.push_back(e.name);
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(FilesContract, MissingFileAndMissingFolderAreDistinctFailures) {
    EXPECT_EQ(files().ReadAll(Scratch(L"absent.bin")).error, err::kFileNotFound);
    EXPECT_EQ(files().ReadAll(Scratch(L"no-folder\\absent.bin")).error, err::kPathNotFound);
    EXPECT_FALSE(files().Exists(Scratch(L"absent.bin")));
}

TEST_F(FilesContract, WriteThenReadGivesTheSameBytesAndOverwriteTruncates) {
    Bytes data = {0x00, 0xFF, 0x0D, 0x0A, 0x1A, 0x80, 0x7F};
    ASSERT_EQ(files().WriteAll(Scratch(L"data.bin"), data), err::kSuccess);
    auto read = files().ReadAll(Scratch(L"data.bin"));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.data, data);

    ASSERT_EQ(files().WriteAll(Scratch(L"data.bin"), Bytes{'x'}), err::kSuccess);
    EXPECT_EQ(files().ReadAll(Scratch(L"data.bin")).data, Bytes{'x'});
    ASSERT_EQ(files().WriteAll(Scratch(L"empty.bin"), Bytes{}), err::kSuccess);
    auto empty = files().ReadAll(Scratch(L"empty.bin"));
    EXPECT_TRUE(empty.ok());
    EXPECT_TRUE(empty.data.empty());
}

TEST_F(FilesContract, NamesMatchWithoutRegardToCase) {
    ASSERT_EQ(files().WriteAll(Scratch(L"Mixed.Case.TXT"), Bytes{'a'}), err::kSuccess);
    EXPECT_TRUE(files().ReadAll(Scratch(L"mixed.case.txt")).ok());
    EXPECT_TRUE(files().Exists(Scratch(L"MIXED.CASE.txt")));
    EXPECT_EQ(Names(Scratch(L"*.txt")), std::vector<std::wstring>{L"Mixed.Case.TXT"});
}

TEST_F(FilesContract, NonAsciiNamesRoundTrip) {
    const std::wstring name = L"Gr\u00FC\u00DFe \u4E2D\u6587.ini";
    ASSERT_EQ(files().WriteAll(Scratch(name), Bytes{'1'}), err::kSuccess);
    EXPECT_TRUE(files().ReadAll(Scratch(name)).ok());
    EXPECT_EQ(Names(Scratch(L"*.ini")), std::vector<std::wstring>{name});
}

TEST_F(FilesContract, CreateFolderMakesOneLevel) {
    EXPECT_EQ(files().CreateFolder(Scratch(L"one")), err::kSuccess);
    EXPECT_TRUE(files().IsFolder(Scratch(L"one")));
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
    EXPECT_EQ(files().Copy(Scratch(L"src.txt"), Scratch(L"dst.txt"), true), err::kFileExists);
    EXPECT_EQ(files().ReadAll(Scratch(L"dst.txt")).data, Bytes{'d'});
    EXPECT_EQ(files().Copy(Scratch(L"src.txt"), Scratch(L"dst.txt"), false), err::kSuccess);
    EXPECT_EQ(files().ReadAll(Scratch(L"dst.txt")).data, Bytes{'s'});
    EXPECT_EQ(files().Copy(Scratch(L"src.txt"), Scratch(L"new.txt"), true), err::kSuccess);
    EXPECT_EQ(files().Copy(Scratch(L"none.txt"), Scratch(L"x.txt"), false), err::kFileNotFound);
}

TEST_F(FilesContract, ReadOnlyFileRefusesWritesAndDeletionUntilMadeNormal) {
    const auto path = Scratch(L"locked.txt");
    ASSERT_EQ(files().WriteAll(path, Bytes{'1'}), err::kSuccess);
    auto fresh = files().GetAttributes(path);
    ASSERT_TRUE(fresh.has_value());
    EXPECT_EQ(*fresh, attr::kArchive);

    ASSERT_EQ(files().SetAttributes(path, attr::kReadOnly), err::kSuccess);
    EXPECT_EQ(files().Delete(path), err::kAccessDenied);
    WINDOWS_BEHAVIOUR("Wine keeps read-only as Unix permissions, which root may override") {
        EXPECT_EQ(files().WriteAll(path, Bytes{'2'}), err::kAccessDenied);
        EXPECT_EQ(files().ReadAll(path).data, Bytes{'1'});
    }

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
    EXPECT_EQ(Names(Scratch(L"list\\*")),
              (std::vector<std::wstring>{L".", L"..", L"A.ini", L"b.ini", L"c.txt", L"sub"}));
    EXPECT_EQ(Names(Scratch(L"list\\?.TXT")), std::vector<std::wstring>{L"c.txt"});
    EXPECT_TRUE(files().Find(Scratch(L"missing\\*")).empty());
    for (const auto& e : files().Find(Scratch(L"list\\s*"))) {
        EXPECT_EQ(e.name, L"sub");
        EXPECT_TRUE(e.IsFolder());
    }
}

TEST_F(FilesContract, FolderRemovalNeedsAnEmptyFolderAndReadingAFolderIsRefused) {
    ASSERT_EQ(files().CreateFolder(Scratch(L"full")), err::kSuccess);
    ASSERT_EQ(files().WriteAll(Scratch(L"full\\f.txt"), Bytes{'x'}), err::kSuccess);
    EXPECT_EQ(files().ReadAll(Scratch(L"full")).error, err::kAccessDenied);
    EXPECT_EQ(files().RemoveFolder(Scratch(L"full")), err::kDirNotEmpty);
    ASSERT_EQ(files().Delete(Scratch(L"full\\f.txt")), err::kSuccess);
    EXPECT_EQ(files().RemoveFolder(Scratch(L"full")), err::kSuccess);
    EXPECT_FALSE(files().Exists(Scratch(L"full")));
}

}  // namespace
}  // namespace contract
