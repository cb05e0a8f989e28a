/*
 * Hands argument lists straight to BoardOptions::Parse and checks the struct it returns, first for
 * the error text of wrong arguments, then for the values of good ones. An empty error means the
 * arguments were accepted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../tools/tessarine-board/BoardOptions.h"

using Tessarine::Tools::BoardOptions;

// A wrong argument is named for what it is, whatever follows it; tessarine-board prints the
// error with its usage and exits with 2.
TEST(BoardToolOptions, EachWrongArgumentIsNamedForWhatItIs) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // The --colour rows put a word, a number and nothing after the option; its name is reported each
  // time, not a missing or wrong value.
  const Case cases[] = {
      {{"--colour", "red"}, "unknown option --colour"},
      {{"--colour", "7"}, "unknown option --colour"},
      {{"--seed", "2", "--colour"}, "unknown option --colour"},
      {{"animals"}, "unknown option animals"},
      {{"--seed"}, "--seed needs a value"},
      {{"--cols", "0"}, "--cols takes a whole number from 1 to 64, not \"0\""},
      {{"--seed", "-1"}, "--seed takes a whole number, not \"-1\""},
      {{"--lang", "de"}, "--lang is en, es or fr, not \"de\""},
  };
  for (const auto& c : cases) {
    const BoardOptions options = BoardOptions::Parse(c.args);
    EXPECT_EQ(options.error, c.error) << c.args.front();
    EXPECT_FALSE(options.help);
  }
}

TEST(BoardToolOptions, KnownOptionsSetTheirValues) {
  const BoardOptions options =
      BoardOptions::Parse({"--seed", "3", "--lang", "es", "--category", "flags", "--cols", "9", "--count", "4"});
  EXPECT_EQ(options.error, "");
  EXPECT_EQ(options.seed, 3u);
  EXPECT_EQ(options.lang, "es");
  EXPECT_EQ(options.category, "flags");
  EXPECT_EQ(options.cols, 9);
  // An option left out stays nullopt, so a caller can tell it from a given number.
  EXPECT_EQ(options.rows, std::nullopt);
  EXPECT_EQ(options.count, 4);
  EXPECT_TRUE(BoardOptions::Parse({"--cols", "9", "--help"}).help);
}
