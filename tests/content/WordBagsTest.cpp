/*
 * Checks how WordBags hands out word indexes without repeats and how it keeps them on disk. A draw
 * takes an index out of the bag for one list and language, and refills that bag when it is empty.
 * The later tests send bags through Save and Load, with damaged, oversized or too deeply nested
 * files, with a file system that fails midway, and with a process killed while saving. Load must
 * give either the saved bags or fresh ones with an error, and a save that does not finish must
 * leave the previous file readable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "content/WordBags.h"
#include "support/DeepJson.h"
#include "support/FailingFileSystem.h"
#include "support/KillWhileSaving.h"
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
    // Only the draw that fills the bag reports a rebuild. The first draw fills it with five
    // indexes and takes one, leaving 4 - 0 = 4; the fifth leaves 0.
    EXPECT_EQ(rebuilt, i == 0);
    EXPECT_EQ(bags.Bag("ANIMALS", "en").size(), static_cast<size_t>(4 - i));
  }
  // Five draws giving five distinct values prove that nothing repeats within one filling.
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
  // The sixth draw finds the bag empty, so it has to refill before it can draw.
  bags.Draw("ANIMALS", "en", 5, random, rebuilt);
  EXPECT_TRUE(rebuilt);
  // Languages keep separate bags of the same list.
  EXPECT_TRUE(bags.Bag("ANIMALS", "es").empty());
}

TEST(WordBags, DrawRemovesTheDrawnPositionInOrder) {
  Content::WordBags bags;
  Platform::ScriptedRandom random;
  // The scripted numbers are positions in the bag. From {0, 1, 2, 3}, position 2 takes out 2 and
  // leaves {0, 1, 3}; position 0 then takes out 0 and leaves {1, 3}. Swapping the last element
  // into the gap would change this order.
  random.Int(2).Int(0);
  bool rebuilt = false;
  EXPECT_EQ(bags.Draw("FOOD", "fr", 4, random, rebuilt), 2);
  EXPECT_EQ(bags.Draw("FOOD", "fr", 4, random, rebuilt), 0);
  EXPECT_EQ(bags.Bag("FOOD", "fr"), (std::vector<int>{1, 3}));
}

TEST(WordBags, EmptyListDrawsNothing) {
  Content::WordBags bags;
  SeededRandom random(1);
  // Starts as true so that the check below proves Draw writes false, and does not merely leave the
  // flag alone.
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
    // Save and Load return an optional error, so having no value means success.
    ASSERT_FALSE(bags.Save(file).has_value());
    Content::WordBags again;
    EXPECT_FALSE(again.Load(file).has_value());
    EXPECT_EQ(again.Bag("ANIMALS", "en"), bags.Bag("ANIMALS", "en"));
  }
  struct Case { const char* text; bool reportsError; };
  // A plain null counts as nothing saved and gives no error; wrong syntax, a wrong root type or a
  // wrong index type does. 4294967296 is 2^32, which would become a plausible 0 if it were cut to
  // 32 bits.
  const Case cases[] = {{"null", false}, {"{not json", true}, {"[1,2]", true}, {"{\"en\":{\"A\":[\"x\"]}}", true},
                       {"{\"en\":{\"A\":[1,4294967296]}}", true}};  // an index no int holds
  for (const auto& c : cases) {
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(file, std::ios::trunc) << c.text;
    Content::WordBags bags;
    EXPECT_EQ(bags.Load(file).has_value(), c.reportsError) << c.text;
    // A bad file is refused as a whole: the valid index 1 in the last case is not kept either.
    EXPECT_EQ(bags.collection().dump(), R"({"en":{},"es":{},"fr":{}})") << c.text;
  }
}

TEST(WordBags, TooDeepFileGivesFreshBagsAndItsError) {
  Tests::TempFolder folder;
  const auto file = folder.path / "wordsindexes.json";
  // The 2 matches the two objects that enclose the value in the text below.
  for (const auto& deep : Tests::TooDeepValues(2)) {
    SCOPED_TRACE(deep.name);
    // The Spanish bag is well formed, yet it must be dropped together with the unreadable English
    // one.
    Tests::WriteFile(file, R"({"en": {"ANIMALS": )" + deep.text + R"(}, "es": {"ANIMALS": [1]}})");
    Content::WordBags bags;
    EXPECT_TRUE(bags.Load(file).has_value());
    EXPECT_EQ(bags.collection().dump(), R"({"en":{},"es":{},"fr":{}})");
  }
}

TEST(WordBags, AFileOfFiftyMegabytesOrOfTooManyListsGivesFreshBagsAndItsError) {
  // A 50 MB file once took 1.1 GB at every start.
  Tests::TempFolder folder;
  const auto file = folder.path / "wordsindexes.json";
  std::string huge = R"({"en": {"ANIMALS": [0)";
  while (huge.size() < (50u << 20)) huge += ",1,2,3,4,5,6,7,8,9";
  // This text is only about 1.3 MB, so it is the 100,000 separate lists that must get it refused,
  // not its length.
  std::string wide = R"({"en": {)";
  for (int i = 0; i < 100000; ++i) wide += (i ? ",\"L" : "\"L") + std::to_string(i) + "\":[1]";
  // The closing brackets make both texts well-formed JSON, so a syntax error cannot be what Load
  // reports.
  for (const std::string& text : {huge + "]}}", wide + "}}"}) {
    Tests::WriteFile(file, text);
    Content::WordBags bags;
    EXPECT_TRUE(bags.Load(file).has_value());
    EXPECT_EQ(bags.collection().dump(), R"({"en":{},"es":{},"fr":{}})");
  }
}

namespace {

// Bags whose one list of wordCount words has been drawn from once, saved to file.
Content::WordBags SavedAfterOneDraw(const std::filesystem::path& file, int wordCount, Platform::Random& random) {
  Content::WordBags bags;
  bool rebuilt = false;
  bags.Draw("ANIMALS", "en", wordCount, random, rebuilt);
  // Not an ASSERT, because gtest's fatal assertions return without a value and so do not compile
  // in a function that returns one.
  EXPECT_FALSE(bags.Save(file).has_value());
  return bags;
}

}  // namespace

TEST(WordBags, FailedSaveLeavesTheOldFileWhole) {
  const Tests::FileStep steps[] = {Tests::FileStep::ShortWrite, Tests::FileStep::Rename};
  for (const auto step : steps) {
    SCOPED_TRACE(static_cast<int>(step));
    Tests::TempFolder folder;
    const auto file = folder.path / "sdata" / "wordsindexes.json";
    SeededRandom random(3);
    Content::WordBags bags = SavedAfterOneDraw(file, 30, random);
    const std::string before = Tests::ReadFile(file);
    bool rebuilt = false;

    // The file still holds 29 indexes from the first draw, while ten more draws bring the bag in
    // memory to 19. The two now differ, so a partly replaced file would show.
    for (int i = 0; i < 10; ++i) bags.Draw("ANIMALS", "en", 30, random, rebuilt);
    Tests::FailingFileSystem failing(step);
    const auto error = bags.Save(file, failing);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(Tests::ReadFile(file), before);
    EXPECT_FALSE(std::filesystem::exists(Platform::DurableTempPath(file)));
    EXPECT_EQ(bags.Bag("ANIMALS", "en").size(), 19u);  // the bags in memory are kept for the next save
    // The same bags are saved again, now on the default file system, which shows that a failed
    // save does not block later ones.
    EXPECT_FALSE(bags.Save(file).has_value());
    Content::WordBags again;
    EXPECT_FALSE(again.Load(file).has_value());
    EXPECT_EQ(again.Bag("ANIMALS", "en"), bags.Bag("ANIMALS", "en"));
  }
}

TEST(WordBags, KilledWhileSavingAlwaysLeavesAReadableFile) {
  Tests::TempFolder folder;
  const auto file = folder.path / "sdata" / "wordsindexes.json";
  // A bag of many words, so that each save writes enough bytes for a kill to land inside one.
  SeededRandom random(5);
  Content::WordBags bags = SavedAfterOneDraw(file, 20000, random);
  bool rebuilt = false;
  // Upper bound for what the next check may read. It starts at 19,999, one draw after a full bag.
  size_t lastSeen = bags.Bag("ANIMALS", "en").size();
  Tests::KillWhileSaving(
      20,
      [&](const std::function<void()>& saved) {  // draws and saves until killed: the bag only ever shrinks
        while (true) {
          bags.Draw("ANIMALS", "en", 20000, random, rebuilt);
          // A save that reports an error ends the loop without calling saved().
          if (bags.Save(file)) return;
          saved();
        }
      },
      [&] {
        Content::WordBags read;
        const auto error = read.Load(file);
        // Inside a lambda a fatal assertion leaves only that lambda; the bags below are then not
        // replaced by an unreadable result.
        ASSERT_FALSE(error.has_value()) << *error;
        const size_t left = read.Bag("ANIMALS", "en").size();
        EXPECT_GT(left, 0u);  // never an empty or missing file
        EXPECT_LE(left, lastSeen);
        lastSeen = left;
        // Without this, the next child would start from older, fuller bags, and its first save
        // could exceed lastSeen.
        bags = read;  // the next child goes on from what was kept
        std::error_code ec;
        std::filesystem::remove(Platform::DurableTempPath(file), ec);  // a kill may leave one behind
      });
}
