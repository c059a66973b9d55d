/*
 * Checks ListProfiles on a simulated file system: which entries count as profiles, the order they
 * come in, a missing folder, and the cut to kMaxListedProfiles.
 */
#include <gtest/gtest.h>

#include "panel/commands/profile_list.h"
#include "platform/sim/sim_machine.h"

namespace panel::commands {
namespace {

constexpr const wchar_t* kFolder = L"C:\\Users\\ann\\Vyre Audio";

TEST(ProfileList, TheIniFilesOfTheFolderByNameWithoutRegardToCase) {
    platform::sim::SimMachine machine;
    auto& files = machine.files();
    const std::vector<std::wstring> present = {L"music.ini", L"Game.INI",    L"Voice chat.ini",
                                               L"notes.txt", L"backup.ini~", L"Alpha.ini"};
    for (const auto& name : present)
        files.Put(std::wstring(kFolder) + L"\\" + name, {'x'});
    (void)files.CreateFolder(std::wstring(kFolder) + L"\\old.ini");  // a folder, not a profile
    files.Put(L"C:\\Users\\ann\\Other.ini", {'x'});                  // beside, not in it
    // Only four of the six files qualify. Plain code-unit order would put "Voice chat.ini" before
    // "music.ini", so this order shows that case is ignored.
    const std::vector<std::wstring> expected = {L"Alpha.ini", L"Game.INI", L"music.ini",
                                                L"Voice chat.ini"};
    EXPECT_EQ(ListProfiles(files, kFolder), expected);
}

TEST(ProfileList, AMissingFolderListsNothingAndALongListIsCut) {
    platform::sim::SimMachine machine;
    auto& files = machine.files();
    EXPECT_TRUE(ListProfiles(files, kFolder).empty());
    // Files are created from P30 down to P01, so the result cannot simply follow creation order.
    // The zero padding makes name order match number order, which leaves P01 to P20.
    for (int i = 30; i > 0; --i) {
        const std::wstring number = (i < 10 ? L"0" : L"") + std::to_wstring(i);
        files.Put(std::wstring(kFolder) + L"\\P" + number + L".ini", {'x'});
    }
    const std::vector<std::wstring> listed = ListProfiles(files, kFolder);
    ASSERT_EQ(listed.size(), kMaxListedProfiles);
    EXPECT_EQ(listed.front(), L"P01.ini");
    EXPECT_EQ(listed.back(), L"P20.ini");
}

}  // namespace
}  // namespace panel::commands
