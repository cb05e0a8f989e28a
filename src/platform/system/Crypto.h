#pragma once
// The engine's crypto service over OpenSSL: random bytes, SHA-256, hexadecimal and Base64
// text, and AES in CBC mode with PKCS#7 padding. Every failure throws CryptoError with a
// message that names what went wrong and never carries the data itself.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Tessarine::Platform::Crypto {

using Bytes = std::vector<uint8_t>;

class CryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr size_t AES_BLOCK_SIZE = 16;

// The bytes of a text, as they are (UTF-8 stays UTF-8).
std::span<const uint8_t> AsBytes(std::string_view text);
// The bytes as a text, as they are.
std::string AsText(std::span<const uint8_t> bytes);

// Bytes from the system's cryptographically secure generator.
Bytes RandomBytes(size_t count);

// The 32-byte SHA-256 digest.
Bytes Sha256(std::span<const uint8_t> data);

// Two hexadecimal digits a byte, no separators.
std::string HexEncode(std::span<const uint8_t> bytes, bool upperCase);

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
std::string Base64Encode(std::span<const uint8_t> bytes);
// Decodes standard Base64; white space is ignored. Throws on any other character, a length
// that is not a multiple of 4 or misplaced padding.
Bytes Base64Decode(std::string_view text);

// AES-CBC with PKCS#7 padding; the key size (16, 24 or 32 bytes) selects AES-128, -192 or -256
// and the IV is one block. Decryption throws on a ciphertext that is not whole blocks or whose
// padding is wrong (a wrong key, most of the time).
Bytes AesCbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<const uint8_t> plaintext);
Bytes AesCbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<const uint8_t> ciphertext);
// Base64Encode of the IV followed by AesCbcEncrypt's ciphertext, made a slice at a time with no
// buffer of the whole ciphertext: for large texts encrypted often (the save).
std::string AesCbcEncryptToBase64(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                  std::span<const uint8_t> plaintext);

}  // namespace Tessarine::Platform::Crypto
