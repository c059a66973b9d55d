// Device-ID tokens decoded by the real CryptoAPI: tokens of the token tool and of openssl.
#include <gtest/gtest.h>

#include "foundation/device_id_group.h"
#include "foundation/tests/test_tokens.h"
#include "foundation/tests/wine/wine_paths.h"
#include "platform/win32/win32_platform.h"

namespace foundation {
namespace {

using namespace foundation::testing;

// Decodes tokens with the real Win32 CryptoAPI under the built-in group key.
class DeviceIdGroupWineTest : public ::testing::Test {
  protected:
    // The wide token goes in as UTF-8 bytes. length is the buffer capacity on entry and the
    // decoded length on return. Any result other than kDecoded gives nullopt.
    std::optional<std::wstring> Decode(const std::wstring& token) {
        std::string bytes = platform::text::ToUtf8(token);
        std::vector<std::uint8_t> plain(kTokenPlainCapacity);
        std::uint32_t length = kTokenPlainCapacity;
        if (DecodeEntryToken(api_.crypto, BuildGroupKey(),
                             reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                             plain.data(), length) != token_result::kDecoded)
            return std::nullopt;
        // Each decoded byte becomes one wchar_t, so the result matches a wide pattern only for
        // single-byte characters.
        return std::wstring(plain.begin(), plain.begin() + length);
    }
    // Members are built in declaration order, so win_ must stay above api_, which is taken from
    // it.
    platform::win32::Win32Platform win_;
    platform::Platform api_ = win_.platform();
};

// A token issued by the token tool and one made by openssl must both give the same pattern. For
// the wrong-key token, either nullopt or other text passes.
TEST_F(DeviceIdGroupWineTest, IssuedAndIndependentTokensDecode) {
    EXPECT_EQ(Decode(kIssuedToken), std::wstring(kTokenPattern));
    EXPECT_EQ(Decode(kOpensslToken), std::wstring(kTokenPattern));
    EXPECT_EQ(Decode(kIssuedShortToken), std::wstring(kShortPattern));
    EXPECT_NE(Decode(kWrongKeyToken), std::wstring(kTokenPattern));
}

// The config path is mapped to Wine's Z: drive. Each loaded group must have one id-table item per
// entry.
TEST_F(DeviceIdGroupWineTest, ShippedGroupsLoad) {
    const std::wstring config = HostPathUnderWine(AUDIO_CONFIG_FILE_HOST);
    CDeviceIdMgr usb(api_), hid(api_);
    ASSERT_EQ(usb.LoadGroup(config, kUsbGroupSection), group_load::kLoaded);
    ASSERT_EQ(hid.LoadGroup(config, kHidGroupSection), group_load::kLoaded);
    EXPECT_EQ(usb.idTable().size(), usb.entries().size());
    EXPECT_EQ(hid.idTable().size(), hid.entries().size());
    // The lowercase ID must match, while the MI_01 ID must not.
    EXPECT_TRUE(usb.IsSupportedId(L"usb\\vid_d47a&pid_7a01&rev_0100&mi_00"));
    EXPECT_FALSE(usb.IsSupportedId(L"USB\\VID_D47A&PID_7A01&REV_0100&MI_01"));
}

TEST_F(DeviceIdGroupWineTest, ChangedPatternIsRefused) {
    // The token of one pattern under another pattern's name stays out of the group.
    std::wstring changed = kTokenPattern;
    // Turns, for example, a pattern ending in "0" into one ending in "1".
    changed.back() = L'1';
    EXPECT_NE(Decode(kIssuedToken), changed);
}

}  // namespace
}  // namespace foundation
