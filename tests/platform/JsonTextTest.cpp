#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/system/JsonText.h"

using namespace Tessarine::Platform;

// The save's text writer must give the library's compact dump byte for byte, whatever the values:
// escapes, control characters, UTF-8 whole and broken, every kind of number, nesting and empties.
TEST(JsonText, CompactTextIsTheLibraryDumpByteForByte) {
  const Json documents[] = {
      nullptr,
      true,
      Json::object(),
      Json::array(),
      "plain",
      "",
      "quote \" backslash \\ slash / tab \t newline \n return \r bell \x07 delete \x7F",
      std::string("nul \0 inside", 12),
      "José Ñúñez 日本 😀",
      std::string("cut \xC3") + " stray \xFF end",  // broken UTF-8 becomes U+FFFD
      std::string("\xE2\x82"),                     // a sequence cut at the very end
      std::numeric_limits<int64_t>::min(),
      std::numeric_limits<int64_t>::max(),
      std::numeric_limits<uint64_t>::max(),
      0,
      -1,
      0.0,
      -0.0,
      1.0,
      0.1,
      1e300,
      -2.5e-8,
      Json::binary({1, 2, 255}),
      Json::parse(R"({"b":{"z":1,"a":[1,[],{},null,"x",2.5,false]},"":"empty key","k\"q":[[[]]]})"),
      Json{{"prg", Json{{"lvl", 12}, {"rst", 0}}}, {"list", {1, 2, 3}}, {std::string("ke\xFFy"), "v"}},
  };
  for (const Json& document : documents) {
    std::string text = "prefix";
    AppendJsonText(text, document);
    EXPECT_EQ(text, "prefix" + document.dump(-1, ' ', false, Json::error_handler_t::replace));
  }
}
