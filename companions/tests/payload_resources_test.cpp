// The installer's payload table, read back through the resources port from a program that
// carries the same resources as AudioPanelSetup.exe: each type and number holds its built file,
// packed, and unpacks as the installer unpacks it to exactly the file's bytes, for the bitness
// the install steps choose it for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/system_helpers.h"
#include "platform/win32/win32_platform.h"
#include "setup/steps/packed_payload.h"

namespace {

// The build's host path as Wine sees it.
std::wstring WinePath(const char* host) {
    std::wstring path = L"Z:";
    for (const char* c = host; *c != 0; ++c)
        path.push_back(*c == '/' ? L'\\' : static_cast<wchar_t>(*c));
    return path;
}

struct Payload {
    std::uint32_t number;
    const wchar_t* type;
    const char* file;
    std::uint16_t machine;  // PE machine of an executable payload; 0 for other files
    std::uint16_t subsystem;
};

constexpr std::uint16_t kI386 = 0x14C, kAmd64 = 0x8664;
constexpr std::uint16_t kNative = 1, kGui = 2;
// The panel and the uninstaller are of the installer's own bitness (the 64-bit build's installer
// is the tests' twin of the shipped 32-bit one).
constexpr std::uint16_t kOwnMachine = sizeof(void*) == 8 ? kAmd64 : kI386;

std::uint16_t Le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

class PayloadResources : public ::testing::Test {
  protected:
    platform::win32::Win32Platform real_;
    platform::Platform api_ = real_.platform();
};

TEST_F(PayloadResources, EveryPayloadHoldsItsFileForItsBitness) {
    const Payload payloads[] = {
        {102, L"DRIVER", AUDIO_PAYLOAD_102, kI386, kNative},
        {103, L"DRIVER", AUDIO_PAYLOAD_103, kAmd64, kNative},
        {105, L"Service", AUDIO_PAYLOAD_105, kI386, kGui},
        {106, L"Service", AUDIO_PAYLOAD_106, kAmd64, kGui},
        {107, L"APP", AUDIO_PAYLOAD_107, kOwnMachine, kGui},
        {108, L"UNINSTALL", AUDIO_PAYLOAD_108, kOwnMachine, kGui},
    };
    for (const Payload& p : payloads) {
        SCOPED_TRACE(p.number);
        auto packed = foundation::LoadResourceData(api_.resources, p.number, p.type);
        platform::ReadResult file = api_.files.ReadAll(WinePath(p.file));
        ASSERT_TRUE(file.ok());
        EXPECT_LT(packed.size(), file.data.size());
        std::vector<std::uint8_t> data;
        ASSERT_TRUE(setup::packed::Unpack(packed, data));
        EXPECT_EQ(data, file.data);
        ASSERT_GT(data.size(), 0x40u);
        std::uint32_t pe = data[0x3C] | data[0x3D] << 8 | data[0x3E] << 16 | data[0x3F] << 24;
        ASSERT_LT(pe + 0x5E, data.size());
        EXPECT_EQ(Le16(&data[pe + 4]), p.machine);
        EXPECT_EQ(Le16(&data[pe + 0x5C]), p.subsystem);
    }
}

TEST_F(PayloadResources, TheUpdatePackageIsThereOnlyWhenTheBuildWasGivenIt) {
    const std::string package = AUDIO_PAYLOAD_110;
    auto data = foundation::LoadResourceData(api_.resources, 110, L"WindowPatch");
    if (package.empty()) {
        EXPECT_TRUE(data.empty());
        return;
    }
    platform::ReadResult file = api_.files.ReadAll(WinePath(package.c_str()));
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(data.size(), file.data.size());
}

TEST_F(PayloadResources, TypeNamesIgnoreCaseAndOtherNumbersAreMissing) {
    EXPECT_FALSE(foundation::LoadResourceData(api_.resources, 102, L"driver").empty());
    EXPECT_FALSE(foundation::LoadResourceData(api_.resources, 106, L"SERVICE").empty());
    EXPECT_TRUE(foundation::LoadResourceData(api_.resources, 104, L"DRIVER").empty());
    EXPECT_TRUE(foundation::LoadResourceData(api_.resources, 107, L"DRIVER").empty());
}

}  // namespace
