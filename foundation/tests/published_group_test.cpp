/*
 * Tests LoadPublishedGroup, which fills a CDeviceIdMgr from string values under one registry key
 * in the 32-bit view. Each value holds "pattern,token", and only entries whose token belongs to
 * their own pattern are kept. A round trip through ExportGroupToRegistry must reproduce the table,
 * and a missing or emptied key gives its own code and clears the table.
 */
#include <gtest/gtest.h>

#include "foundation/published_group.h"
#include "foundation/tests/test_machine.h"
#include "foundation/tests/token_helpers.h"

namespace foundation {
namespace {

using namespace foundation::testing;
using platform::RegRoot;
using platform::RegValue;
using platform::RegView;

const std::wstring kKey = L"SOFTWARE\\Vyre USB DeviceId Group";
const std::wstring kPattern = L"USB\\VID_D47A&PID_7AXX&REV_0100&MI_03";
const std::wstring kOther = L"USB\\VID_1234&PID_5678&REV_0100&MI_03";

// A 64-bit program (the service on 64-bit Windows) reads what the 32-bit installer wrote.
class PublishedGroupTest : public ::testing::Test {
  protected:
    // Writes through the 32-bit view, as the installer does; the ASSERTs end only this helper on
    // failure.
    void Publish(const std::wstring& name, const std::wstring& data) {
        auto& registry = machine_.registry();
        ASSERT_EQ(registry.CreateKey(RegRoot::LocalMachine, kKey, RegView::Force32), 0u);
        ASSERT_EQ(registry.SetValue(RegRoot::LocalMachine, kKey, RegView::Force32, name,
                                    RegValue::String(data)),
                  0u);
    }
    int Load() { return LoadPublishedGroup(machine_.registry(), manager_, kUsbGroupDisplayName); }

    platform::sim::SimMachine machine_{{true, false}};
    platform::Platform api_ = machine_.platform();
    CDeviceIdMgr manager_{api_};
};

TEST_F(PublishedGroupTest, OnlyEntriesWithTheirOwnTokenAreAccepted) {
    Publish(L"1", kPattern + L"," + Token(kPattern));
    // Entry 2 carries kPattern's token, not its own, and entry 3 has no comma, so only entry 1
    // enters the table.
    Publish(L"2", kOther + L"," + Token(kPattern));  // another pattern's token
    Publish(L"3", L"no comma here");
    EXPECT_EQ(Load(), group_load::kLoaded);
    // Matching ignores case, and the XX in the pattern accepts "1b".
    EXPECT_TRUE(manager_.IsSupportedId(L"usb\\vid_d47a&pid_7a1b&rev_0100&mi_03"));
    EXPECT_FALSE(manager_.IsSupportedId(kOther));
    EXPECT_EQ(manager_.idTable().size(), 1u);
}

TEST_F(PublishedGroupTest, TheInstallersExportReadsBackTheSame) {
    platform::sim::SimMachine installerMachine;  // a 32-bit process on 64-bit Windows
    platform::Platform installerApi = installerMachine.platform();
    CDeviceIdMgr exported(installerApi);
    // LoadEntries takes "pattern=token" and accepts spaces around the '='.
    ASSERT_EQ(
        exported.LoadEntries({kPattern + L"=" + Token(kPattern), kOther + L" = " + Token(kOther)}),
        group_load::kLoaded);
    EXPECT_EQ(exported.ExportGroupToRegistry(kUsbGroupDisplayName), 0);
    CDeviceIdMgr read(installerApi);
    EXPECT_EQ(LoadPublishedGroup(installerMachine.registry(), read, kUsbGroupDisplayName),
              group_load::kLoaded);
    // Reading the exported values back on the same machine yields an equal table.
    EXPECT_EQ(read.idTable(), exported.idTable());
}

TEST_F(PublishedGroupTest, NoPublishedGroupMatchesNothing) {
    // With no key the result is kNoSection and nothing matches.
    EXPECT_EQ(Load(), group_load::kNoSection);
    EXPECT_FALSE(manager_.IsSupportedId(kPattern));
    Publish(L"1", kPattern + L"," + Token(kPattern));
    EXPECT_EQ(Load(), group_load::kLoaded);
    ASSERT_EQ(machine_.registry().DeleteValue(RegRoot::LocalMachine, kKey, RegView::Force32, L"1"),
              0u);
    // Once the only value is deleted the key remains but holds no pairs, and the earlier table is
    // dropped.
    EXPECT_EQ(Load(), group_load::kNoPairs);
    EXPECT_TRUE(manager_.idTable().empty()) << "the earlier table is gone";
}

}  // namespace
}  // namespace foundation
