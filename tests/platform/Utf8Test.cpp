/*
 * Checks that the UTF-8 helpers work on code points and not bytes, for accented letters, emoji and
 * malformed input, and that the case, combining mark and white space tests look beyond ASCII.
 */
#include <gtest/gtest.h>

#include "platform/text/Utf8.h"

using namespace Tessarine::Platform;

TEST(Utf8, CountsSplitsAndReversesByCodePoint) {
  struct Case {
    const char* text;
    size_t length;
    const char* reversed;
  };
  // ÑANDÚ takes 7 bytes but counts 5. The malformed literal is split in two because B is a hex
  // digit and would otherwise be read as part of the escape.
  const Case cases[] = {
      {"", 0, ""},
      {"CAT", 3, "TAC"},
      {"ÑANDÚ", 5, "ÚDNAÑ"},
      {"ŒUF", 3, "FUŒ"},
      {"😀🐱", 2, "🐱😀"},
      // A stray byte is one replacement character.
      {"A\xff" "B", 3, "B\xEF\xBF\xBD" "A"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8::Length(c.text), c.length) << c.text;
    EXPECT_EQ(Utf8::Reverse(c.text), c.reversed) << c.text;
    EXPECT_EQ(Utf8::SplitCodePoints(c.text).size(), c.length) << c.text;
  }
  EXPECT_EQ(Utf8::SplitCodePoints("ÉTÉ"), (std::vector<std::string>{"É", "T", "É"}));
  EXPECT_EQ(Utf8::FromCodePoints(Utf8::ToCodePoints("ÑANDÚ 😀")), "ÑANDÚ 😀");
  // The second number is a count, not an end: 3 code points from index 1. Left out, it means the
  // rest, and a start past the end gives an empty string where std::string::substr would throw.
  EXPECT_EQ(Utf8::Substring("ÑANDÚ", 1, 3), "AND");
  EXPECT_EQ(Utf8::Substring("ÑANDÚ", 3), "DÚ");
  EXPECT_EQ(Utf8::Substring("ÑANDÚ", 9), "");
}

TEST(Utf8, UpperCaseAndCombiningMarks) {
  struct Case {
    const char* text;
    bool upper, combining;
  };
  // Upper case means that no lower-case letter occurs, so text without letters passes and ß fails.
  // A precomposed É is not a combining mark.
  const Case cases[] = {
      {"ÑANDÚ", true, false},
      {"ÑANDú", false, false},
      {"CŒUR DE LION", true, false},
      {"STRAßE", false, false},
      {"123 !", true, false},
      {"E\xCC\x81T\xC3\x89", true, true},  // E + combining acute: not precomposed
      {"ÉTÉ", true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8::IsUpperCase(c.text), c.upper) << c.text;
    EXPECT_EQ(Utf8::HasCombiningMark(c.text), c.combining) << c.text;
  }
  EXPECT_TRUE(Utf8::IsWhiteSpace(U' '));
  EXPECT_TRUE(Utf8::IsWhiteSpace(U'\u00A0'));
  EXPECT_FALSE(Utf8::IsWhiteSpace(U'A'));
}
