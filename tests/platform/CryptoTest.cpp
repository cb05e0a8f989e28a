/*
 * Checks the platform's hashing, AES-CBC, Base64 and random bytes against published vectors, by
 * round trips and by refusals with CryptoError. Expected values are written as hex, which FromHex
 * turns into bytes, while HexEncode turns results back into text for comparison. The last test
 * joins the pieces: it holds AesCbcEncryptToBase64 to what AesCbcEncrypt and Base64Encode give
 * together, and those two are pinned down by the tests before it.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/system/Crypto.h"

using namespace Tessarine::Platform;
using namespace Tessarine::Platform::Crypto;

namespace {

Bytes FromHex(const std::string& hex) {
  Bytes out;
  // Two digits make a byte, so "0a0b" gives 0x0A, 0x0B. The bound i + 1 < size() drops an odd last
  // digit and lets an empty string through as no bytes.
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

}  // namespace

TEST(Crypto, Sha256MatchesTheStandardVectors) {
  // The second argument of HexEncode picks the case of the letters: false gives lower case, true
  // upper.
  EXPECT_EQ(HexEncode(Sha256(AsBytes("abc")), false), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(HexEncode(Sha256(AsBytes("")), true), "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855");
}

TEST(Crypto, AesCbcMatchesTheNistVectorAndPadsWithPkcs7) {
  // NIST SP 800-38A, F.2.5 CBC-AES256.Encrypt.
  const Bytes key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  const Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
  const Bytes plain = FromHex(
      "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e5130c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
  const std::string expected =
      "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b";
  const Bytes cipher = AesCbcEncrypt(key, iv, plain);
  ASSERT_EQ(cipher.size(), 80u);  // a whole block of padding after 64 bytes
  // The published vector has no padding, so only its four blocks are compared; decrypting below
  // covers the fifth.
  EXPECT_EQ(HexEncode(std::span(cipher).first(64), false), expected);
  EXPECT_EQ(AesCbcDecrypt(key, iv, cipher), plain);
  for (size_t n : {0u, 1u, 15u, 16u, 17u}) {
    const Bytes text(n, 0x41);
    const Bytes c = AesCbcEncrypt(key, iv, text);
    // Padding adds 1 to 16 bytes: 15 bytes fill one block, while 16 and 17 both take 32, and empty
    // text still takes 16.
    EXPECT_EQ(c.size(), (n / 16 + 1) * 16) << n;
    EXPECT_EQ(AesCbcDecrypt(key, iv, c), text) << n;
  }
}

TEST(Crypto, AesCbcRefusesWrongSizesAndWrongKeys) {
  const Bytes key(32, 1), otherKey(32, 2), iv(16, 0);
  // The text is 22 bytes, so the ciphertext is 32; one byte less, below, is no longer whole
  // blocks.
  const Bytes cipher = AesCbcEncrypt(key, iv, AsBytes("{\"highlighterCount\":3}"));
  EXPECT_THROW(AesCbcEncrypt(Bytes(20, 1), iv, cipher), CryptoError);
  EXPECT_THROW(AesCbcEncrypt(key, Bytes(8, 0), cipher), CryptoError);
  EXPECT_THROW(AesCbcDecrypt(key, iv, std::span(cipher).first(cipher.size() - 1)), CryptoError);
  EXPECT_THROW(AesCbcDecrypt(key, iv, Bytes{}), CryptoError);
  // A wrong key almost always breaks the padding; this key and text do.
  EXPECT_THROW(AesCbcDecrypt(otherKey, iv, cipher), CryptoError);
}

TEST(Crypto, Base64FollowsTheStandard) {
  struct Case {
    const char* plain;
    const char* encoded;
  };
  // RFC 4648, section 10.
  const Case cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
                        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Base64Encode(AsBytes(c.plain)), c.encoded);
    EXPECT_EQ(AsText(Base64Decode(c.encoded)), c.plain);
  }
  const Bytes all = [] {
    Bytes b;
    for (int i = 0; i < 256; ++i) b.push_back(static_cast<uint8_t>(i));
    return b;
  }();
  EXPECT_EQ(Base64Decode(Base64Encode(all)), all);
  EXPECT_EQ(AsText(Base64Decode(" Zm9v\r\nYmFy\n")), "foobar");  // line breaks are ignored
}

TEST(Crypto, Base64RejectsMalformedText) {
  // In order: an unfinished group, padding inside a group, data after padding, a stray character,
  // too much padding twice, then the two characters that only the URL-safe alphabet has.
  for (const char* bad : {"Zm9", "Zm=v", "Zg==Zg==", "Zm9v!", "Z===", "====", "Zm9-", "Zm9_"})
    EXPECT_THROW(Base64Decode(bad), CryptoError) << bad;
}

TEST(Crypto, RandomBytesDifferEachTime) {
  const Bytes a = RandomBytes(16), b = RandomBytes(16);
  EXPECT_EQ(a.size(), 16u);
  EXPECT_NE(a, b);
  EXPECT_TRUE(RandomBytes(0).empty());
}

// The one-pass text of the save must be the Base64 of the IV and the whole ciphertext, at every
// length around the slices it is made in and with every key size; wrong sizes are refused alike.
TEST(Crypto, EncryptedTextIsTheBase64OfIvAndCiphertextAtAnyLength) {
  const Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
  for (size_t keySize : {16u, 24u, 32u}) {
    const Bytes key(keySize, 0x5A);
    for (size_t n : {0u, 1u, 2u, 15u, 16u, 17u, 3055u, 3056u, 3071u, 3072u, 3073u, 6145u, 61000u}) {
      Bytes plain(n);
      for (size_t i = 0; i < n; ++i) plain[i] = static_cast<uint8_t>(i * 7 + n);
      // At 3055 plain bytes, IV and ciphertext make 16 + 3056 = 3072, which Base64 takes without
      // padding; at 3056 they make 3088, which ends in "==".
      Bytes whole = iv;
      const Bytes cipher = AesCbcEncrypt(key, iv, plain);
      whole.insert(whole.end(), cipher.begin(), cipher.end());
      EXPECT_EQ(AesCbcEncryptToBase64(key, iv, plain), Base64Encode(whole)) << keySize << " " << n;
    }
  }
  EXPECT_THROW(AesCbcEncryptToBase64(Bytes(20, 1), iv, AsBytes("x")), CryptoError);
  EXPECT_THROW(AesCbcEncryptToBase64(Bytes(32, 1), Bytes(8, 0), AsBytes("x")), CryptoError);
}
