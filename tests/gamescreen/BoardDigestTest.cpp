#include <gtest/gtest.h>

#include "../../tools/tessarine-board/BoardRig.h"
#include "content/WordBags.h"
#include "gamescreen/BoardGenerator.h"
#include "platform/system/Crypto.h"

using namespace Tessarine;
using Core::Constants::CategoryItemType;

// The boards a seed gives are pinned: a faster generator or board set-up must hand out the same
// grid, the same bank and the same draws. Each row digests every category of one language built
// in turn on one seeded source, so a single changed draw anywhere changes the row.
namespace {

std::string Digest(const std::string& text) {
  const auto sum = Platform::Crypto::Sha256(Platform::Crypto::AsBytes(text));
  return Platform::Crypto::HexEncode(sum, false).substr(0, 16);
}

struct BoardRow {
  uint64_t seed;
  const char* lang;
  int size;       // word boards are size x size; emoji boards stay 5 x 5
  int wordCount;  // emoji boards ask for half as many sequences
  const char* digest;
};

}  // namespace

TEST(BoardDigest, EveryCategoryGivesThePinnedBoardForItsSeed) {
  const BoardRow rows[] = {
      {1, "en", 11, 10, "7f0ac14542731b5e"}, {2, "es", 11, 10, "6d94fbbc74bcbb4f"}, {3, "fr", 11, 10, "29c5fb461a9480ce"},
      {4, "en", 15, 20, "1791f52f598fa019"}, {5, "fr", 15, 20, "200e1e602fb8f840"}, {6, "es", 8, 6, "87c44b229cdb0830"},
  };
  for (const auto& row : rows) {
    Tools::BoardRig rig(row.seed);
    ASSERT_TRUE(rig.ok) << rig.error;
    std::string all;
    for (const auto& key : rig.assetsManager->GetCategoryKeyArray(row.lang)) {
      const auto* def = rig.assetsManager->GetCategoryDef(key, row.lang);
      const bool isEmoji = def->itemType == CategoryItemType::EMOJIS;
      const int size = isEmoji ? 5 : row.size;
      ASSERT_TRUE(rig.Build(row.lang, key, size, size, isEmoji ? row.wordCount / 2 : row.wordCount)) << rig.error;
      all += rig.ToJson(row.seed).dump() + "\n";
      rig.Clear();
    }
    EXPECT_EQ(Digest(all), row.digest) << "seed " << row.seed << " " << row.lang << " " << row.size;
  }
}

// The word generator alone, many grids in a row on one source, the placed words included.
TEST(BoardDigest, WordGeneratorGivesThePinnedGrids) {
  Tools::BoardRig rig(1);
  ASSERT_TRUE(rig.ok) << rig.error;
  const struct {
    const char* lang;
    int size, count;
    const char* digest;
  } rows[] = {{"en", 11, 10, "32add3e4e9407c37"}, {"es", 15, 20, "6f3fefccf53792d6"}, {"fr", 6, 8, "ad98bc7f056ce483"}};
  for (const auto& row : rows) {
    const auto* words = rig.assetsManager->GetCategoryWordsArray("ANIMALS", row.lang);
    ASSERT_NE(words, nullptr);
    Platform::SeededRandom random(42);
    Content::WordBags bags;
    std::string all;
    GameScreen::WordGridRequest request;
    request.totalCols = request.totalRows = row.size;
    request.numOfWordsToAdd = row.count;
    request.wordsArray = words;
    request.drawWordIndex = [&] {
      bool rebuilt = false;
      const int index = bags.Draw("ANIMALS", row.lang, static_cast<int>(words->size()), random, rebuilt);
      return std::pair<int, bool>{index, rebuilt};
    };
    request.onWordPlaced = [&](const std::string& word, const std::string& value, const GameScreen::Placement& p) {
      all += word + "|" + value + "|" + std::to_string(p.startCol) + "," + std::to_string(p.startRow) + "," +
             std::to_string(p.endCol) + "," + std::to_string(p.endRow) + "\n";
    };
    for (int i = 0; i < 200; ++i) {
      if (i % 3 == 0) request.bingoLetter = std::string(1, static_cast<char>('A' + i % 26));
      else request.bingoLetter.reset();
      request.isLateAppearanceRuleOn = i % 5 == 0;
      for (const auto& line : GameScreen::BuildWordGrid(request, random))
        for (const auto& cell : line) all += cell;
      all += "\n";
    }
    EXPECT_EQ(Digest(all), row.digest) << row.lang << " " << row.size;
  }
}
