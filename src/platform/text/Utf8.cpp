/*
 * Decodes UTF-8 into code points and encodes them back with ICU's macros and character tables.
 * Reading goes through ForEach, which turns malformed bytes into U+FFFD, and writing goes through
 * Append, so a round trip yields valid UTF-8 but does not keep bad bytes. Case mapping and
 * classification look at one code point at a time, with no locale and no regard to its neighbours.
 */
#include "platform/text/Utf8.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>

namespace Tessarine::Platform::Utf8 {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Calls visit(codePoint, byteOffset, byteLength) for each code point.
template <typename Visit>
void ForEach(std::string_view text, Visit&& visit) {
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  int32_t i = 0;
  while (i < length) {
    const int32_t start = i;
    UChar32 c = 0;
    // Moves i past one sequence and sets c negative when it is malformed. The bytes C3 89 (É) give
    // c = 0xC9 and a length of 2. At least one byte is consumed each time, so the loop ends on bad
    // input too.
    U8_NEXT(s, i, length, c);
    visit(c < 0 ? kReplacement : static_cast<char32_t>(c), static_cast<size_t>(start),
          static_cast<size_t>(i - start));
  }
}

}  // namespace

void Append(std::string& out, char32_t c) {
  char buffer[U8_MAX_LENGTH];
  int32_t length = 0;
  UBool error = false;
  // Sets error for surrogates and for values above 0x10FFFF; the buffer then takes U+FFFD, which
  // is three bytes long.
  U8_APPEND(buffer, length, U8_MAX_LENGTH, static_cast<UChar32>(c), error);
  if (error) {
    length = 0;
    U8_APPEND_UNSAFE(buffer, length, kReplacement);
  }
  out.append(buffer, static_cast<size_t>(length));
}

std::u32string ToCodePoints(std::string_view text) {
  std::u32string out;
  ToCodePoints(text, out);
  return out;
}

void ToCodePoints(std::string_view text, std::u32string& out) {
  out.clear();
  // A code point takes at least one byte, so the byte count is enough room and push_back never
  // reallocates.
  out.reserve(text.size());
  ForEach(text, [&](char32_t c, size_t, size_t) { out.push_back(c); });
}

std::string FromCodePoints(std::u32string_view codePoints) {
  std::string out;
  out.reserve(codePoints.size());
  for (char32_t c : codePoints) Append(out, c);
  return out;
}

std::vector<std::string> SplitCodePoints(std::string_view text) {
  std::vector<std::string> out;
  ForEach(text, [&](char32_t c, size_t, size_t) {
    std::string one;
    Append(one, c);
    out.push_back(std::move(one));
  });
  return out;
}

size_t Length(std::string_view text) {
  size_t n = 0;
  ForEach(text, [&](char32_t, size_t, size_t) { ++n; });
  return n;
}

std::string Reverse(std::string_view text) {
  std::u32string cps = ToCodePoints(text);
  std::reverse(cps.begin(), cps.end());
  return FromCodePoints(cps);
}

std::string Substring(std::string_view text, size_t start, size_t count) {
  const std::u32string cps = ToCodePoints(text);
  // substr throws when start lies past the end, so that case returns early. An overlong count is
  // clamped: start 3, count 5 on four code points gives one.
  if (start >= cps.size()) return {};
  return FromCodePoints(std::u32string_view(cps).substr(start, count));
}

bool IsUpperCase(std::string_view text) {
  bool upper = true;
  ForEach(text, [&](char32_t c, size_t, size_t) {
    const auto u = static_cast<UChar32>(c);
    // The property test catches lower-case letters without a single upper-case counterpart, such
    // as ß, which u_toupper leaves unchanged. Digits and punctuation pass, and so does an empty
    // text.
    if (u_hasBinaryProperty(u, UCHAR_LOWERCASE) || u_istitle(u) || u_toupper(u) != u) upper = false;
  });
  return upper;
}

std::string ToUpperInvariant(std::string_view text) {
  std::string out;
  // The mapping is one to one, so ß stays ß rather than becoming SS.
  ForEach(text, [&](char32_t c, size_t, size_t) { Append(out, static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)))); });
  return out;
}

std::string ToLowerInvariant(std::string_view text) {
  std::string out;
  ForEach(text, [&](char32_t c, size_t, size_t) { Append(out, static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)))); });
  return out;
}

bool HasCombiningMark(std::string_view text) {
  bool found = false;
  ForEach(text, [&](char32_t c, size_t, size_t) {
    // É written as E plus U+0301 counts; the single code point U+00C9 does not.
    const int8_t type = u_charType(static_cast<UChar32>(c));
    if (type == U_NON_SPACING_MARK || type == U_COMBINING_SPACING_MARK || type == U_ENCLOSING_MARK) found = true;
  });
  return found;
}

bool IsWhiteSpace(char32_t codePoint) { return u_isUWhiteSpace(static_cast<UChar32>(codePoint)); }

}  // namespace Tessarine::Platform::Utf8
