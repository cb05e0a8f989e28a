/*
 * Wraps OpenSSL's EVP calls, checking sizes before they are narrowed to int and turning a failed
 * call into a CryptoError. Encryption and decryption share AesCbcContext, which checks key, IV and
 * input and returns a context ready to use. AesCbc runs that context over the whole input, while
 * AesCbcEncryptToBase64 feeds it in slices and encodes the output as it comes. Both must end with
 * EVP_CipherFinal_ex, which handles the last block and its padding.
 */
#include "platform/system/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <memory>
#include <string_view>

namespace Tessarine::Platform::Crypto {

namespace {

// Lets unique_ptr free the context on every way out, also when a later step throws.
struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

const EVP_CIPHER* AesCbcForKey(size_t keySize) {
  switch (keySize) {
    case 16: return EVP_aes_128_cbc();
    case 24: return EVP_aes_192_cbc();
    case 32: return EVP_aes_256_cbc();
    default: throw CryptoError("AES key must be 16, 24 or 32 bytes, not " + std::to_string(keySize));
  }
}

bool IsBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Standard Base64 of whole groups of three bytes, two characters at a time from a table of every
// pair: several times the speed of a character at a time, for the large texts of the save. The
// characters written.
size_t Base64Groups(const uint8_t* bytes, size_t groups, char* out) {
  // Built once, on the first call. Pair i holds the two characters of the 12-bit value i: i = 1
  // puts "AB" at places 2 and 3.
  static const auto kPairs = [] {
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::array<char, 2 * 4096> pairs{};
    for (size_t i = 0; i < 4096; ++i) {
      pairs[2 * i] = kAlphabet[i >> 6];
      pairs[2 * i + 1] = kAlphabet[i & 63];
    }
    return pairs;
  }();
  for (size_t g = 0; g < groups; ++g, bytes += 3, out += 4) {
    // The bytes 4D 61 6E make 0x4D616E: the upper 12 bits, 0x4D6, give "TW" and the lower, 0x16E,
    // give "Fu".
    const uint32_t group = uint32_t{bytes[0]} << 16 | uint32_t{bytes[1]} << 8 | bytes[2];
    std::memcpy(out, &kPairs[2 * (group >> 12)], 2);
    std::memcpy(out + 2, &kPairs[2 * (group & 0xFFF)], 2);
  }
  return 4 * groups;
}

// A cipher context set up for AES-CBC over the key and IV, after the checks both ways share.
CipherContext AesCbcContext(bool encrypt, std::span<const uint8_t> key, std::span<const uint8_t> iv,
                            std::span<const uint8_t> input) {
  const EVP_CIPHER* cipher = AesCbcForKey(key.size());
  // OpenSSL gets the IV as a bare pointer and reads a whole block from it, so a shorter one would
  // be read past its end.
  if (iv.size() != AES_BLOCK_SIZE) throw CryptoError("AES-CBC IV must be 16 bytes, not " + std::to_string(iv.size()));
  // The EVP calls count in int and the output may be one block longer than the input, so that
  // block is kept free below INT_MAX.
  if (input.size() > static_cast<size_t>(INT_MAX) - AES_BLOCK_SIZE) throw CryptoError("AES-CBC input too large");
  // An empty ciphertext passes this test but fails later in AesCbc, as padded text has at least
  // one block.
  if (!encrypt && input.size() % AES_BLOCK_SIZE != 0)
    throw CryptoError("AES-CBC ciphertext of " + std::to_string(input.size()) + " bytes is not whole blocks");
  CipherContext ctx(EVP_CIPHER_CTX_new());
  if (!ctx) throw CryptoError("AES-CBC: no cipher context");
  if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
    throw CryptoError("AES-CBC: cipher set-up failed");
  return ctx;
}

Bytes AesCbc(bool encrypt, std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<const uint8_t> input) {
  CipherContext ctx = AesCbcContext(encrypt, key, iv, input);
  // The extra block is for padding: 16 bytes of plaintext become 32 of ciphertext. The resize at
  // the end cuts what was not used.
  Bytes out(input.size() + AES_BLOCK_SIZE);
  int written = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
    throw CryptoError(encrypt ? "AES-CBC encryption failed" : "AES-CBC decryption failed");
  int last = 0;
  // Decryption holds the last block back until this call, which checks and strips its padding; the
  // output is not complete before it.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1)
    throw CryptoError(encrypt ? "AES-CBC encryption failed" : "AES-CBC decryption failed: bad padding (wrong key or damaged data)");
  out.resize(static_cast<size_t>(written + last));
  return out;
}

}  // namespace

// The span points into the text's own memory, so that memory must outlive it.
std::span<const uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string AsText(std::span<const uint8_t> bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

Bytes RandomBytes(size_t count) {
  Bytes out(count);
  if (count > static_cast<size_t>(INT_MAX)) throw CryptoError("too many random bytes asked for");
  if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1)
    throw CryptoError("the secure random generator failed");
  return out;
}

Bytes Sha256(std::span<const uint8_t> data) {
  // Sized for the largest digest EVP can make, then cut to the length it reports.
  Bytes digest(EVP_MAX_MD_SIZE);
  unsigned int length = 0;
  if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1)
    throw CryptoError("SHA-256 digest failed");
  digest.resize(length);
  return digest;
}

std::string HexEncode(std::span<const uint8_t> bytes, bool upperCase) {
  const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    hex.push_back(digits[b >> 4]);
    hex.push_back(digits[b & 15]);
  }
  return hex;
}

std::string Base64Encode(std::span<const uint8_t> bytes) {
  // Three bytes become four characters, so this bound keeps the text's length within the int that
  // EVP_EncodeBlock returns.
  if (bytes.size() > static_cast<size_t>(INT_MAX) / 4 * 3) throw CryptoError("Base64 input too large");
  // The extra place takes the zero byte EVP_EncodeBlock writes at the end; n does not count it.
  // Four bytes need 4 * (6 / 3) = 8 characters.
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
  text.resize(static_cast<size_t>(n));
  return text;
}

Bytes Base64Decode(std::string_view text) {
  // OpenSSL's block decoder neither strips the padding from its result nor checks where the
  // "=" stand, so the text is checked here first.
  std::string clean;
  clean.reserve(text.size());
  size_t padding = 0;
  for (char c : text) {
    if (IsBlank(c)) continue;
    // The "=" stay in the cleaned text because the decoder wants whole groups of four. After the
    // first one no other character but a blank may follow, so "QQ=Q" throws.
    if (c == '=') {
      ++padding;
    } else if (!IsBase64Char(c) || padding > 0) {
      throw CryptoError("not Base64: unexpected character");
    }
    clean.push_back(c);
  }
  if (clean.size() % 4 != 0) throw CryptoError("not Base64: length is not a multiple of 4");
  if (padding > 2) throw CryptoError("not Base64: too much padding");
  if (clean.empty()) return {};
  if (clean.size() > static_cast<size_t>(INT_MAX)) throw CryptoError("Base64 input too large");
  Bytes out(clean.size() / 4 * 3);
  const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
  if (n < 0 || static_cast<size_t>(n) != out.size()) throw CryptoError("not Base64");
  // The decoder turns each "=" into zero bits: "QQ==" comes out as 41 00 00, and dropping two
  // bytes leaves 41.
  out.resize(out.size() - padding);
  return out;
}

Bytes AesCbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<const uint8_t> plaintext) {
  return AesCbc(true, key, iv, plaintext);
}

Bytes AesCbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<const uint8_t> ciphertext) {
  return AesCbc(false, key, iv, ciphertext);
}

std::string AesCbcEncryptToBase64(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                  std::span<const uint8_t> plaintext) {
  CipherContext ctx = AesCbcContext(true, key, iv, plaintext);
  // Sizes of 16 and 20 bytes both give 32. With the IV that is 48 bytes, or 64 characters.
  const size_t cipherSize = (plaintext.size() / AES_BLOCK_SIZE + 1) * AES_BLOCK_SIZE;  // padding adds 1 to 16 bytes
  const size_t byteCount = iv.size() + cipherSize;
  if (byteCount > static_cast<size_t>(INT_MAX) / 4 * 3) throw CryptoError("Base64 input too large");
  // No extra place here, unlike in Base64Encode: the closing zero of EVP_EncodeBlock falls on the
  // string's own terminator.
  std::string text(4 * ((byteCount + 2) / 3), '\0');
  size_t written = 0;
  // Whole groups of three bytes encode on their own to the same text as within the whole, so each
  // slice's whole groups are encoded at once and the rest (under three bytes) starts the next.
  constexpr size_t kSlice = 3 * 1024;
  // Room for the IV, one slice and the further block that EVP_CipherUpdate may need.
  uint8_t pending[kSlice + 2 * AES_BLOCK_SIZE];
  size_t pendingSize = iv.size();
  std::memcpy(pending, iv.data(), iv.size());
  // Encodes the first count bytes of pending and moves the rest to the front. Unless isLast is
  // set, count must be a multiple of 3, or the division would lose bytes.
  auto encode = [&](size_t count, bool isLast) {
    char* at = text.data() + written;
    if (isLast) written += static_cast<size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(at), pending, static_cast<int>(count)));
    else written += Base64Groups(pending, count / 3, at);
    std::memmove(pending, pending + count, pendingSize - count);
    pendingSize -= count;
  };
  for (size_t at = 0; at < plaintext.size(); at += kSlice) {
    const size_t count = std::min(kSlice, plaintext.size() - at);
    int out = 0;
    if (EVP_CipherUpdate(ctx.get(), pending + pendingSize, &out, plaintext.data() + at, static_cast<int>(count)) != 1)
      throw CryptoError("AES-CBC encryption failed");
    pendingSize += static_cast<size_t>(out);
    // After a full first slice 16 + 3072 = 3088 bytes wait: 3087 are encoded to 4116 characters
    // and one stays for the next round.
    encode(pendingSize - pendingSize % 3, false);
  }
  int last = 0;
  if (EVP_CipherFinal_ex(ctx.get(), pending + pendingSize, &last) != 1) throw CryptoError("AES-CBC encryption failed");
  pendingSize += static_cast<size_t>(last);
  // Only the last piece may go through the encoder that adds "=", since padding inside the text
  // would make it invalid.
  encode(pendingSize, true);
  if (written != text.size()) throw CryptoError("AES-CBC: ciphertext of an unexpected size");
  return text;
}

}  // namespace Tessarine::Platform::Crypto
