#pragma once
// Text by Unicode code point, never by byte: the Spanish and French words carry Ñ, É and the
// like, and a grid tile, a reversal or a length must treat each as one letter. Text is UTF-8;
// a byte sequence that is not valid UTF-8 reads as U+FFFD, one per bad sequence.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Tessarine::Platform::Utf8 {

// The code points of a text.
std::u32string ToCodePoints(std::string_view text);
// The same into a buffer the caller keeps, so a loop reuses its memory.
void ToCodePoints(std::string_view text, std::u32string& out);
// The UTF-8 text of code points.
std::string FromCodePoints(std::u32string_view codePoints);
// Appends one code point as UTF-8 (U+FFFD for a value that is not a code point).
void Append(std::string& out, char32_t codePoint);
// One UTF-8 string per code point, in order (a grid's letters).
std::vector<std::string> SplitCodePoints(std::string_view text);
// The number of code points.
size_t Length(std::string_view text);
// The code points in reverse order.
std::string Reverse(std::string_view text);
// Up to count code points from the code point at start (fewer at the end of the text).
std::string Substring(std::string_view text, size_t start, size_t count = std::u32string::npos);
// True when upper-casing would change nothing: no lower-case or title-case letter.
bool IsUpperCase(std::string_view text);
// The text in upper case by the rules of no particular language, code point by code point.
std::string ToUpperInvariant(std::string_view text);
// The text in lower case by the rules of no particular language, code point by code point.
std::string ToLowerInvariant(std::string_view text);
// True when the text holds a combining mark (a letter not written as one precomposed code point).
bool HasCombiningMark(std::string_view text);
// True for the blanks of a text: Unicode white space.
bool IsWhiteSpace(char32_t codePoint);

}  // namespace Tessarine::Platform::Utf8
