/*
 * Checks the crypto port's DES decryption against ciphertexts made elsewhere. Each test gets a
 * fresh verify-only context and an imported plain-text DES key. Tear-down destroys the key,
 * releases the context and then compares the process's handle count with the count taken before
 * either was made. The tests cover padding removal in one call and block by block, a padding block
 * that fills a whole block, corrupted and wrongly sized input, malformed key blobs and an unknown
 * provider.
 */
#include "tests/contract/contract_env.h"

namespace contract {
namespace {

using platform::Bytes;
using platform::Handle;
namespace err = platform::err;
namespace crypt = platform::crypt;

// Key "12345678"; ciphertexts from an independent DES-CBC implementation (zero IV, PKCS#5).
const Bytes kKey = {'1', '2', '3', '4', '5', '6', '7', '8'};
// 24 bytes, three DES blocks, which decrypt to the 21-character pattern below plus 3 bytes of
// padding.
const Bytes kPatternCipher = {0xb3, 0xbf, 0x25, 0x10, 0x4a, 0x2e, 0xf7, 0x57,
                              0xc9, 0xae, 0x76, 0x7a, 0xe6, 0xcc, 0xc2, 0xb7,
                              0xb0, 0xc3, 0x87, 0x4f, 0xc2, 0x75, 0x2c, 0xa6};
const std::string kPatternPlain = "USB\\VID_D47A&PID_7AXX";
// Two blocks: 8 plaintext bytes followed by a full 8-byte padding block.
const Bytes kFullPadCipher = {0x96, 0xde, 0x60, 0x3e, 0xae, 0xd6, 0x25, 0x6f,
                              0xe1, 0xcb, 0x02, 0xc0, 0x46, 0x97, 0xcb, 0x34};

// Built in the CryptoAPI plain-text key blob layout: a 4-byte header of type, version and two
// reserved zeros, the algorithm ID in little-endian order, a 4-byte little-endian key length, then
// the key; an 8-byte key gives 4 + 4 + 4 + 8 = 20 bytes.
Bytes KeyBlob(const Bytes& key, std::uint8_t type = crypt::kPlainTextKeyBlob,
              std::uint32_t alg = crypt::kAlgDes) {
    Bytes blob = {type, crypt::kCurBlobVersion, 0, 0};
    for (int i = 0; i < 4; ++i)
        blob.push_back(static_cast<std::uint8_t>(alg >> (8 * i)));
    for (int i = 0; i < 4; ++i)
        blob.push_back(i == 0 ? static_cast<std::uint8_t>(key.size()) : 0);
    blob.insert(blob.end(), key.begin(), key.end());
    return blob;
}

class CryptoContract : public ContractTest {
  protected:
    void SetUp() override {
        ContractTest::SetUp();
        // Counted before the context and key exist, so that TearDown's comparison covers both of
        // them.
        handlesBefore_ = env_->OpenHandles();
        ASSERT_EQ(crypto().AcquireContext(crypt::kEnhancedProvider, crypt::kProvRsaFull,
                                          crypt::kVerifyContext, context_),
                  err::kSuccess);
        ASSERT_EQ(crypto().ImportKey(context_, KeyBlob(kKey), key_), err::kSuccess);
    }
    void TearDown() override {
        // The key is destroyed before the context it was imported into is released.
        EXPECT_TRUE(crypto().DestroyKey(key_));
        EXPECT_TRUE(crypto().ReleaseContext(context_));
        if (handlesBefore_ >= 0) {
            EXPECT_EQ(env_->OpenHandles(), handlesBefore_);
        }
        ContractTest::TearDown();
    }
    platform::Crypto& crypto() { return api().crypto; }
    Handle context_ = 0;
    Handle key_ = 0;
    long handlesBefore_ = -1;
};

TEST_F(CryptoContract, FinalDecryptionRemovesThePadding) {
    Bytes data = kPatternCipher;
    std::uint32_t length = static_cast<std::uint32_t>(data.size());
    // length goes in as 24 and comes back as 21, because the 3 padding bytes are dropped.
    ASSERT_EQ(crypto().Decrypt(key_, true, data.data(), length), err::kSuccess);
    ASSERT_EQ(length, kPatternPlain.size());
    EXPECT_EQ(std::string(data.begin(), data.begin() + length), kPatternPlain);
}

TEST_F(CryptoContract, BlockByBlockDecryptionKeepsTheChain) {
    Bytes data = kPatternCipher;
    std::uint32_t total = 0;
    for (std::size_t at = 0; at < data.size(); at += 8) {
        std::uint32_t length = 8;
        // Only the block at offset 16 is final; the first two blocks return 8 bytes each and the
        // last returns 5, so 8 + 8 + 5 = 21.
        bool final = at + 8 == data.size();
        ASSERT_EQ(crypto().Decrypt(key_, final, data.data() + at, length), err::kSuccess);
        EXPECT_EQ(length, final ? 5u : 8u);
        // Plaintext of this block goes where the caller adds up the lengths.
        std::copy(data.begin() + at, data.begin() + at + length, data.begin() + total);
        // Here total equals at before each block, so the copy stays in place; it would only move
        // bytes if an earlier block had come back shorter.
        total += length;
    }
    EXPECT_EQ(std::string(data.begin(), data.begin() + total), kPatternPlain);
}

TEST_F(CryptoContract, AWholePaddingBlockIsRemoved) {
    Bytes data = kFullPadCipher;
    std::uint32_t length = 16;
    ASSERT_EQ(crypto().Decrypt(key_, true, data.data(), length), err::kSuccess);
    ASSERT_EQ(length, 8u);
    EXPECT_EQ(std::string(data.begin(), data.begin() + 8), "ABCDEFGH");
}

TEST_F(CryptoContract, BadPaddingAndBadLengthFail) {
    Bytes data = kPatternCipher;
    data[data.size() - 1] ^= 0x55;  // the last block no longer ends in valid padding
    std::uint32_t length = static_cast<std::uint32_t>(data.size());
    // Decrypting the changed block gives different bytes, so the padding check fails with
    // NTE_BAD_DATA.
    EXPECT_EQ(crypto().Decrypt(key_, true, data.data(), length), err::kNteBadData);

    Bytes odd = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // 10 is not a multiple of the 8-byte block size; any failure code is accepted.
    std::uint32_t oddLength = 10;
    EXPECT_NE(crypto().Decrypt(key_, true, odd.data(), oddLength), err::kSuccess);
}

TEST_F(CryptoContract, KeyBlobsThatAreNotDesKeysAreRefused) {
    // Each call breaks one part of the blob: first the blob type, then the algorithm ID, then the
    // key length (3 bytes where DES takes 8).
    Handle other = 0;
    EXPECT_NE(crypto().ImportKey(context_, KeyBlob(kKey, 0x1 /* SIMPLEBLOB */), other),
              err::kSuccess);
    EXPECT_NE(crypto().ImportKey(context_, KeyBlob(kKey, crypt::kPlainTextKeyBlob, 0x1234), other),
              err::kSuccess);  // no such algorithm
    EXPECT_NE(crypto().ImportKey(context_, KeyBlob(Bytes{1, 2, 3}), other), err::kSuccess);
}

TEST_F(CryptoContract, UnknownProviderIsRefused) {
    Handle other = 0;
    // Only a non-success result is required; the handle is not checked.
    EXPECT_NE(crypto().AcquireContext(L"No Such Provider v9", crypt::kProvRsaFull,
                                      crypt::kVerifyContext, other),
              err::kSuccess);
}

}  // namespace
}  // namespace contract
