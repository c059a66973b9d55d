/*
 * Checks the registry port against the behaviour the program relies on. Typed values must read
 * back unchanged, and missing keys and values must report kFileNotFound. Key and value names must
 * match regardless of case, enumeration and deletion must follow the registry's rules, and the
 * machine SOFTWARE key must keep separate 32-bit and 64-bit views. Each test works below one base
 * key in the current user or local machine hive. The fixture's TearDown removes those trees in
 * every view the tests use, so each test starts from an empty base.
 */
#include <algorithm>

#include "tests/contract/contract_env.h"

namespace contract {
namespace {

using platform::RegRoot;
using platform::RegValue;
using platform::RegView;
namespace err = platform::err;

constexpr const wchar_t* kBase = L"Software\\AudioPanelContract";
// The machine base sits under SOFTWARE, the key WOW64 redirects; the view test below depends on
// that redirection.
constexpr const wchar_t* kMachineBase = L"SOFTWARE\\AudioPanelContract";

class RegistryContract : public ContractTest {
  protected:
    platform::Registry& reg() { return api().registry; }
    // Both machine views are cleaned separately, because a key created in one view is not reached
    // through the other.
    void TearDown() override {
        DeleteTree(RegRoot::CurrentUser, kBase, RegView::Default);
        DeleteTree(RegRoot::LocalMachine, kMachineBase, RegView::Force32);
        DeleteTree(RegRoot::LocalMachine, kMachineBase, RegView::Force64);
        ContractTest::TearDown();
    }
    // Deletes depth first, because DeleteKey refuses a key that still has subkeys. A key that
    // cannot be enumerated, such as a missing one, is left alone. Delete errors are ignored so
    // that cleanup never fails a test.
    void DeleteTree(RegRoot root, const std::wstring& path, RegView view) {
        std::vector<std::wstring> children;
        if (reg().EnumSubkeys(root, path, view, children) != err::kSuccess) return;
        for (const auto& child : children)
            DeleteTree(root, path + L"\\" + child, view);
        (void)reg().DeleteKey(root, path, view);
    }
    // Builds a path below the current user base; for example, Key(L"A\\B") gives the base followed
    // by \A\B.
    std::wstring Key(const std::wstring& sub) { return std::wstring(kBase) + L"\\" + sub; }
};

TEST_F(RegistryContract, ValuesOfEachTypeRoundTrip) {
    const auto key = Key(L"Values");
    ASSERT_EQ(reg().CreateKey(RegRoot::CurrentUser, key, RegView::Default), err::kSuccess);
    // One value of each supported type, including an empty string and non-ASCII text, so every
    // encoding is exercised.
    const std::pair<const wchar_t*, RegValue> values[] = {
        {L"Text", RegValue::String(L"Lautst\u00E4rke \u4E2D")},
        {L"Empty", RegValue::String(L"")},
        {L"Expand", RegValue::String(L"%SystemRoot%\\x", platform::regtype::kExpandSz)},
        {L"Number", RegValue::Dword(0xDEADBEEF)},
        {L"List", RegValue::MultiString({L"one", L"two"})},
        {L"Blob", RegValue::Binary({0, 1, 2, 0xFF})},
    };
    // All values are written before any is read. Each read then also shows that writing the later
    // values left the earlier ones intact.
    for (const auto& [name, value] : values)
        ASSERT_EQ(reg().SetValue(RegRoot::CurrentUser, key, RegView::Default, name, value),
                  err::kSuccess);
    for (const auto& [name, value] : values) {
        RegValue read;
        ASSERT_EQ(reg().QueryValue(RegRoot::CurrentUser, key, RegView::Default, name, read),
                  err::kSuccess)
            << Narrow(name);
        EXPECT_EQ(read, value) << Narrow(name);
    }
    // Reading "TEXT" finds the value written as "Text", because value names match regardless of
    // case.
    RegValue text;
    ASSERT_EQ(reg().QueryValue(RegRoot::CurrentUser, key, RegView::Default, L"TEXT", text),
              err::kSuccess);
    EXPECT_EQ(text.AsString(), L"Lautst\u00E4rke \u4E2D");
    // The typed accessors are checked apart from equality. AsMultiString must give back the
    // strings in their original order.
    RegValue list;
    ASSERT_EQ(reg().QueryValue(RegRoot::CurrentUser, key, RegView::Default, L"List", list),
              err::kSuccess);
    EXPECT_EQ(list.AsMultiString(), (std::vector<std::wstring>{L"one", L"two"}));
}

// Opening a missing key, and querying or setting in it, all report kFileNotFound, so SetValue does
// not create its key. Querying or deleting a missing value in an existing key reports the same.
TEST_F(RegistryContract, MissingKeysAndValuesAreNotFound) {
    RegValue out;
    EXPECT_EQ(reg().OpenKey(RegRoot::CurrentUser, Key(L"Nothing"), RegView::Default),
              err::kFileNotFound);
    EXPECT_EQ(reg().QueryValue(RegRoot::CurrentUser, Key(L"Nothing"), RegView::Default, L"x", out),
              err::kFileNotFound);
    EXPECT_EQ(reg().SetValue(RegRoot::CurrentUser, Key(L"Nothing"), RegView::Default, L"x",
                             RegValue::Dword(1)),
              err::kFileNotFound);
    ASSERT_EQ(reg().CreateKey(RegRoot::CurrentUser, Key(L"Some"), RegView::Default), err::kSuccess);
    EXPECT_EQ(reg().QueryValue(RegRoot::CurrentUser, Key(L"Some"), RegView::Default, L"x", out),
              err::kFileNotFound);
    EXPECT_EQ(reg().DeleteValue(RegRoot::CurrentUser, Key(L"Some"), RegView::Default, L"x"),
              err::kFileNotFound);
}

TEST_F(RegistryContract, CreateMakesTheWholePathAndNamesIgnoreCase) {
    // One CreateKey makes all three levels. The later calls reach the same key through differently
    // cased paths and value names.
    ASSERT_EQ(reg().CreateKey(RegRoot::CurrentUser, Key(L"A\\B\\C"), RegView::Default),
              err::kSuccess);
    EXPECT_EQ(reg().OpenKey(RegRoot::CurrentUser, Key(L"a\\b"), RegView::Default), err::kSuccess);
    ASSERT_EQ(reg().SetValue(RegRoot::CurrentUser, Key(L"a\\B\\c"), RegView::Default, L"Name",
                             RegValue::Dword(7)),
              err::kSuccess);
    RegValue out;
    ASSERT_EQ(
        reg().QueryValue(RegRoot::CurrentUser, Key(L"A\\B\\C"), RegView::Default, L"NAME", out),
        err::kSuccess);
    EXPECT_EQ(out.AsDword(), 7u);
}

TEST_F(RegistryContract, EnumerationAndDeletion) {
    // Creating beta\deep also creates beta, so Enum gets exactly three direct subkeys. They are
    // created out of order and in mixed case.
    for (const wchar_t* sub : {L"Enum\\zeta", L"Enum\\Alpha", L"Enum\\beta\\deep"})
        ASSERT_EQ(reg().CreateKey(RegRoot::CurrentUser, Key(sub), RegView::Default), err::kSuccess);
    for (const wchar_t* name : {L"v2", L"v1"})
        ASSERT_EQ(reg().SetValue(RegRoot::CurrentUser, Key(L"Enum"), RegView::Default, name,
                                 RegValue::Dword(1)),
                  err::kSuccess);

    std::vector<std::wstring> subkeys;
    ASSERT_EQ(reg().EnumSubkeys(RegRoot::CurrentUser, Key(L"Enum"), RegView::Default, subkeys),
              err::kSuccess);
    // Subkeys come back as direct children only, sorted regardless of case (Alpha, beta, zeta).
    // Value names have no order in the contract, so they are sorted before comparing.
    EXPECT_EQ(subkeys, (std::vector<std::wstring>{L"Alpha", L"beta", L"zeta"}));
    std::vector<std::wstring> names;
    ASSERT_EQ(reg().EnumValueNames(RegRoot::CurrentUser, Key(L"Enum"), RegView::Default, names),
              err::kSuccess);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"v1", L"v2"}));

    // A key with subkeys stays.
    EXPECT_NE(reg().DeleteKey(RegRoot::CurrentUser, Key(L"Enum\\beta"), RegView::Default),
              err::kSuccess);
    // The refused delete left the key in place.
    EXPECT_EQ(reg().OpenKey(RegRoot::CurrentUser, Key(L"Enum\\beta"), RegView::Default),
              err::kSuccess);
    EXPECT_EQ(reg().DeleteKey(RegRoot::CurrentUser, Key(L"Enum\\beta\\deep"), RegView::Default),
              err::kSuccess);
    EXPECT_EQ(reg().DeleteKey(RegRoot::CurrentUser, Key(L"Enum\\beta"), RegView::Default),
              err::kSuccess);
    EXPECT_EQ(reg().OpenKey(RegRoot::CurrentUser, Key(L"Enum\\beta"), RegView::Default),
              err::kFileNotFound);
    EXPECT_EQ(reg().DeleteValue(RegRoot::CurrentUser, Key(L"Enum"), RegView::Default, L"v1"),
              err::kSuccess);
    EXPECT_EQ(reg().Flush(RegRoot::CurrentUser, Key(L"Enum"), RegView::Default), err::kSuccess);
}

TEST_F(RegistryContract, MachineSoftwareHasSeparate32And64BitViews) {
    ASSERT_EQ(reg().CreateKey(RegRoot::LocalMachine, kMachineBase, RegView::Force32),
              err::kSuccess);
    // The value exists only in the 32-bit view. The 64-bit view reaches that key under
    // WOW6432Node, not at the plain path.
    ASSERT_EQ(reg().SetValue(RegRoot::LocalMachine, kMachineBase, RegView::Force32, L"Where",
                             RegValue::String(L"32")),
              err::kSuccess);
    EXPECT_EQ(reg().OpenKey(RegRoot::LocalMachine, kMachineBase, RegView::Force64),
              err::kFileNotFound);
    EXPECT_EQ(reg().OpenKey(RegRoot::LocalMachine, L"SOFTWARE\\WOW6432Node\\AudioPanelContract",
                            RegView::Force64),
              err::kSuccess);
    // The default view is the 32-bit one exactly for a 32-bit process.
    EXPECT_EQ(reg().OpenKey(RegRoot::LocalMachine, kMachineBase, RegView::Default) == err::kSuccess,
              env_->ExpectWow64());

    // Creating the key in the 64-bit view gives a separate, empty key, while the 32-bit key keeps
    // its value.
    ASSERT_EQ(reg().CreateKey(RegRoot::LocalMachine, kMachineBase, RegView::Force64),
              err::kSuccess);
    RegValue out;
    EXPECT_EQ(
        reg().QueryValue(RegRoot::LocalMachine, kMachineBase, RegView::Force64, L"Where", out),
        err::kFileNotFound);
    ASSERT_EQ(
        reg().QueryValue(RegRoot::LocalMachine, kMachineBase, RegView::Force32, L"Where", out),
        err::kSuccess);
    EXPECT_EQ(out.AsString(), L"32");
}

}  // namespace
}  // namespace contract
