/*
 * Tests DecodeEntryToken and DecodeTokenBase64. A token is strict Base64 of DES ciphertext under
 * the group key, and decoding it gives back the pattern once the padding is stripped. The Decode
 * helper runs the whole path with a buffer of kTokenPlainCapacity, returns the plaintext only on
 * kDecoded, and checks that every crypto handle was closed.
 */
#include <gtest/gtest.h>

#include "foundation/entry_token.h"
#include "foundation/tests/test_machine.h"
#include "foundation/tests/test_tokens.h"
#include "foundation/tests/token_helpers.h"

namespace foundation {
namespace {

using namespace foundation::testing;

class EntryTokenTest : public ::testing::Test {
  protected:
    // The plaintext of `token`, or nullopt when decoding fails.
    std::optional<std::string> Decode(const std::string& token,
                                      const GroupKey& key = BuildGroupKey()) {
        // The buffer is filled with 0xCC so that bytes the decoder did not write stand out. length
        // goes in as the capacity and comes back as the plaintext length.
        std::vector<std::uint8_t> plain(kTokenPlainCapacity, 0xCC);
        std::uint32_t length = kTokenPlainCapacity;
        int result = DecodeEntryToken(machine_.crypto(), key,
                                      reinterpret_cast<const std::uint8_t*>(token.data()),
                                      token.size(), plain.data(), length);
        // Checked before the result is looked at, so failed decodes must release their handles
        // too.
        EXPECT_EQ(machine_.OpenHandles(), 0u) << "context or key left open";
        if (result != token_result::kDecoded) return std::nullopt;
        return std::string(plain.begin(), plain.begin() + length);
    }
    platform::sim::SimMachine machine_;
};

TEST_F(EntryTokenTest, TokensOfTheToolAndOfOpensslDecodeToThePattern) {
    const std::string pattern = Narrow(kTokenPattern);
    EXPECT_EQ(Decode(Narrow(kIssuedToken)), pattern);
    EXPECT_EQ(Decode(Narrow(kOpensslToken)), pattern);
    // The tool's token and the one made with OpenSSL are the same text, so both were made with the
    // same key and padding.
    EXPECT_EQ(Narrow(kIssuedToken), Narrow(kOpensslToken));
    EXPECT_EQ(Decode(Narrow(kIssuedShortToken)), Narrow(kShortPattern));
}

TEST_F(EntryTokenTest, AWrongKeyDoesNotGiveThePattern) {
    auto plain = Decode(Narrow(kWrongKeyToken));
    EXPECT_NE(plain, Narrow(kTokenPattern));  // mostly a padding failure, else other bytes
    GroupKey other = BuildGroupKey();
    // 0x40 is not the ignored lowest bit, so the key really changes.
    other[7] ^= 0x40;
    EXPECT_NE(Decode(Narrow(kIssuedToken), other), Narrow(kTokenPattern));
}

TEST_F(EntryTokenTest, PaddingCases) {
    // Plaintexts of 1..16 bytes: 7..1 padding bytes, and a whole padding block at 8 and 16.
    for (std::size_t length = 1; length <= 16; ++length) {
        std::string pattern(length, 'A');
        // The first character varies with the length, so no two plaintexts are equal.
        pattern[0] = static_cast<char>('a' + length);
        EXPECT_EQ(Decode(Narrow(Token(platform::text::FromUtf8(pattern)))), pattern) << length;
    }
}

TEST_F(EntryTokenTest, Base64Rules) {
    struct Case {
        std::string token;
        std::optional<std::vector<std::uint8_t>> bytes;
    };
    // "+/+/" is the values 62, 63, 62, 63, whose 24 bits read as FB FF BF. Refused inputs are the
    // empty string, lengths that are not a multiple of 4, three '=', data after '=', '-' and
    // whitespace.
    const Case cases[] = {
        {"QUJD", std::vector<std::uint8_t>{'A', 'B', 'C'}},
        {"QUI=", std::vector<std::uint8_t>{'A', 'B'}},
        {"QQ==", std::vector<std::uint8_t>{'A'}},
        {"+/+/", std::vector<std::uint8_t>{0xFB, 0xFF, 0xBF}},
        {"", std::nullopt},
        {"QUJ", std::nullopt},
        {"QUJDR", std::nullopt},
        {"Q===", std::nullopt},
        {"QQ=A", std::nullopt},
        {"QQ==QUJD", std::nullopt},  // padding before the last group
        {"QU-D", std::nullopt},
        {"QU D", std::nullopt},
        {"QUJD\n", std::nullopt},
    };
    for (const Case& c : cases) {
        auto bytes = DecodeTokenBase64(reinterpret_cast<const std::uint8_t*>(c.token.data()),
                                       c.token.size());
        EXPECT_EQ(bytes, c.bytes) << c.token;
    }
}

TEST_F(EntryTokenTest, LengthLimits) {
    // 1364 characters decode into 1023 bytes; 1368 would need 1026 and fail.
    std::string longest(1364, 'A');
    EXPECT_TRUE(
        DecodeTokenBase64(reinterpret_cast<const std::uint8_t*>(longest.data()), longest.size()));
    std::string tooLong(1368, 'A');
    EXPECT_FALSE(
        DecodeTokenBase64(reinterpret_cast<const std::uint8_t*>(tooLong.data()), tooLong.size()));
    EXPECT_FALSE(Decode(tooLong));
    // Data that is no multiple of 8 bytes fails before any decryption.
    EXPECT_FALSE(Decode("QUJD"));
    // The longest pattern: 1015 bytes encrypt to 1016 (1356 characters of token); one more
    // byte needs 1024 bytes of ciphertext, which no longer fit.
    std::string pattern(1015, 'P');
    std::wstring token = Token(platform::text::FromUtf8(pattern));
    EXPECT_EQ(token.size(), 1356u);
    EXPECT_EQ(Decode(Narrow(token)), pattern);
    // 1016 bytes of plaintext get a whole padding block, giving 1024 bytes and 1368 characters,
    // the length refused above.
    EXPECT_FALSE(Decode(Narrow(Token(platform::text::FromUtf8(pattern + "P")))));
}

TEST_F(EntryTokenTest, ChangedCiphertextFails) {
    std::string token = Narrow(kIssuedToken);
    // The replacement always differs from the old character, so exactly one character of the token
    // changes.
    token[token.size() - 3] = token[token.size() - 3] == 'A' ? 'B' : 'A';
    EXPECT_NE(Decode(token), Narrow(kTokenPattern));
}

}  // namespace
}  // namespace foundation
