#pragma once
// UTF-8 to code points and back: the engine handles text by code point, never by byte.
#include <string>
#include <string_view>
#include <vector>

namespace Tessarine::Platform::Utf8 {

// The code points of a UTF-8 string; a malformed byte becomes U+FFFD.
std::u32string Decode(std::string_view text);
// UTF-8 of code points.
std::string Encode(std::u32string_view codePoints);
// Appends one code point as UTF-8.
void Append(std::string& out, char32_t codePoint);
// The number of code points of a UTF-8 string.
size_t Length(std::string_view text);

}  // namespace Tessarine::Platform::Utf8
