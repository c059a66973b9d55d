/*
 * Tests the profile-string helpers over the simulated machine's ProfileStrings. ReadProfileValue
 * and WriteProfileValue return 0 on success and 1 otherwise, and ReadProfileValue leaves its
 * output alone on failure. ReadIniString and WriteIniString have shorter limits. The paths are
 * wide throughout.
 */
#include <gtest/gtest.h>

#include "foundation/profile_values.h"
#include "foundation/tests/test_machine.h"

namespace foundation {
namespace {

using namespace foundation::testing;

class ProfileValuesTest : public ::testing::Test {
  protected:
    platform::sim::SimMachine machine_;
    platform::ProfileStrings& profile_ = machine_.profile();
};

TEST_F(ProfileValuesTest, ReadProfileValueLeavesTheDefaultOnEmpty) {
    const std::wstring file = L"C:\\cfg\\a.ini";
    machine_.files().Put(file, Utf8Bytes("[S]\r\nK=value\r\nE=\r\n"));
    std::wstring out = L"preset";
    // A found, non-empty value is copied out with result 0.
    EXPECT_EQ(ReadProfileValue(profile_, file, L"S", L"K", out), 0);
    EXPECT_EQ(out, L"value");
    out = L"preset";
    // An empty value, a missing key and a missing file all return 1, and out keeps "preset"
    // through all three.
    EXPECT_EQ(ReadProfileValue(profile_, file, L"S", L"E", out), 1);
    EXPECT_EQ(ReadProfileValue(profile_, file, L"S", L"Missing", out), 1);
    EXPECT_EQ(ReadProfileValue(profile_, L"C:\\none.ini", L"S", L"K", out), 1);
    EXPECT_EQ(out, L"preset");
}

TEST_F(ProfileValuesTest, ValueLengthLimits) {
    // Under a folder whose name is outside the ANSI code page: paths are wide throughout.
    const std::wstring file = L"C:\\\u4e2d\u6587\\b.ini";
    std::wstring longValue(1500, L'v');
    // The write returns 1 while the folder does not exist; it succeeds once MakeFolders creates
    // it.
    ASSERT_EQ(WriteProfileValue(profile_, file, L"S", L"K", longValue), 1);  // no folder yet
    machine_.files().MakeFolders(L"C:\\\u4e2d\u6587");
    ASSERT_EQ(WriteProfileValue(profile_, file, L"S", L"K", longValue), 0);
    std::wstring out;
    ASSERT_EQ(ReadProfileValue(profile_, file, L"S", L"K", out), 0);
    // A 1500-character value reads back as 1023 characters through ReadProfileValue and as 255
    // through ReadIniString.
    EXPECT_EQ(out.size(), 1023u);
    EXPECT_EQ(ReadIniString(profile_, file, L"S", L"K", out), 0);
    EXPECT_EQ(out.size(), 255u);
    // Unlike ReadProfileValue, a missing key here gives 0 and an empty string.
    EXPECT_EQ(ReadIniString(profile_, file, L"S", L"Missing", out), 0);
    EXPECT_EQ(out, L"");
    EXPECT_EQ(WriteIniString(profile_, file, L"S", L"Short", L"x"), 0);
    EXPECT_EQ(ReadIniString(profile_, file, L"S", L"Short", out), 0);
    EXPECT_EQ(out, L"x");
    // WriteIniString reports 0 here even with the folder absent, so its result does not show
    // whether the write landed.
    EXPECT_EQ(WriteIniString(profile_, L"C:\\missing\\c.ini", L"S", L"K", L"x"), 0);
}

}  // namespace
}  // namespace foundation
