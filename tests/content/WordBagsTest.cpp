#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "content/WordBags.h"
#include "support/DeepJson.h"
#include "support/TestFiles.h"

using namespace Tessarine;
using Platform::SeededRandom;


TEST(WordBags, EveryIndexOncePerFillingThenRefills) {
  Content::WordBags bags;
  SeededRandom random(7);
  bool rebuilt = false;
  std::set<int> seen;
  for (int i = 0; i < 5; ++i) {
    seen.insert(bags.Draw("ANIMALS", "en", 5, random, rebuilt));
    EXPECT_EQ(rebuilt, i == 0);
    EXPECT_EQ(bags.Bag("ANIMALS", "en").size(), static_cast<size_t>(4 - i));
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
  bags.Draw("ANIMALS", "en", 5, random, rebuilt);
  EXPECT_TRUE(rebuilt);
  // Languages keep separate bags of the same list.
  EXPECT_TRUE(bags.Bag("ANIMALS", "es").empty());
}

TEST(WordBags, DrawRemovesTheDrawnPositionInOrder) {
  Content::WordBags bags;
  Platform::ScriptedRandom random;
  random.Int(2).Int(0);
  bool rebuilt = false;
  EXPECT_EQ(bags.Draw("FOOD", "fr", 4, random, rebuilt), 2);
  EXPECT_EQ(bags.Draw("FOOD", "fr", 4, random, rebuilt), 0);
  EXPECT_EQ(bags.Bag("FOOD", "fr"), (std::vector<int>{1, 3}));
}

TEST(WordBags, EmptyListDrawsNothing) {
  Content::WordBags bags;
  SeededRandom random(1);
  bool rebuilt = true;
  EXPECT_EQ(bags.Draw("NONE", "en", 0, random, rebuilt), -1);
  EXPECT_FALSE(rebuilt);
}

TEST(WordBags, LoadsSavedBagsAndSurvivesBadFiles) {
  Tests::TempFolder folder;
  const auto file = folder.path / "wordsindexes.json";
  {
    Content::WordBags bags;
    SeededRandom random(3);
    bool rebuilt = false;
    bags.Draw("ANIMALS", "en", 3, random, rebuilt);
    ASSERT_FALSE(bags.Save(file).has_value());
    Content::WordBags again;
    EXPECT_FALSE(again.Load(file).has_value());
    EXPECT_EQ(again.Bag("ANIMALS", "en"), bags.Bag("ANIMALS", "en"));
  }
  struct Case { const char* text; bool reportsError; };
  const Case cases[] = {{"null", false}, {"{not json", true}, {"[1,2]", true}, {"{\"en\":{\"A\":[\"x\"]}}", true},
                       {"{\"en\":{\"A\":[1,4294967296]}}", true}};  // an index no int holds
  for (const auto& c : cases) {
    std::ofstream(file, std::ios::trunc) << c.text;
    Content::WordBags bags;
    EXPECT_EQ(bags.Load(file).has_value(), c.reportsError) << c.text;
    EXPECT_EQ(bags.collection().dump(), R"({"en":{},"es":{},"fr":{}})") << c.text;
  }
}

TEST(WordBags, TooDeepFileGivesFreshBagsAndItsError) {
  Tests::TempFolder folder;
  const auto file = folder.path / "wordsindexes.json";
  for (const auto& deep : Tests::TooDeepValues(2)) {
    SCOPED_TRACE(deep.name);
    Tests::WriteFile(file, R"({"en": {"ANIMALS": )" + deep.text + R"(}, "es": {"ANIMALS": [1]}})");
    Content::WordBags bags;
    EXPECT_TRUE(bags.Load(file).has_value());
    EXPECT_EQ(bags.collection().dump(), R"({"en":{},"es":{},"fr":{}})");
  }
}
