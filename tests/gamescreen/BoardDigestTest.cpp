#include <gtest/gtest.h>

#include <functional>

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

namespace {

// Passes draws through to a seeded source and writes each one down with its range, so that a
// generator that skips work must still make every draw, in order, over the same ranges.
class DrawLog final : public Platform::Random {
 public:
  explicit DrawLog(uint64_t seed) : seeded_(seed) {}
  int Range(int minInclusive, int maxExclusive) override {
    const int v = seeded_.Range(minInclusive, maxExclusive);
    log += std::to_string(minInclusive) + "," + std::to_string(maxExclusive) + ":" + std::to_string(v) + " ";
    return v;
  }
  float Value() override {
    const float v = seeded_.Value();
    log += "f" + std::to_string(v) + " ";
    return v;
  }
  using Platform::Random::Range;
  std::string log;

 private:
  Platform::SeededRandom seeded_;
};

// "@3,0,3,4 ": where a sequence was placed, its first cell then its last.
std::string PlacedAt(const GameScreen::Placement& p) {
  return "@" + std::to_string(p.startCol) + "," + std::to_string(p.startRow) + "," + std::to_string(p.endCol) + "," +
         std::to_string(p.endRow) + " ";
}

// The grids made on a source of the seed: the same through the draw log as straight from the
// seeded source, and pinned, with every draw and its range, by the digest.
void ExpectPinnedDraws(uint64_t seed, const char* digest, const std::function<std::string(Platform::Random&)>& grids) {
  DrawLog logged(seed);
  const std::string made = grids(logged);
  Platform::SeededRandom plain(seed);
  EXPECT_EQ(grids(plain), made) << "seed " << seed;
  EXPECT_EQ(Digest(made + "\n" + logged.log), digest) << "seed " << seed;
}

// Three grids in a row on one source, each sequence placed with its cells, then one more draw
// that shows where the source was left.
std::string EmojiGrids(Platform::Random& random, int cols, int rows, int spriteCount, int count) {
  std::string all;
  GameScreen::EmojiGridRequest request;
  request.totalCols = cols;
  request.totalRows = rows;
  request.numOfEmojiWordsToAdd = count;
  request.spriteCount = spriteCount;
  request.onEmojiWordPlaced = [&](const std::vector<int>&, const std::string& value, const GameScreen::Placement& p) {
    all += value + PlacedAt(p);
  };
  for (int i = 0; i < 3; ++i) {
    for (const auto& row : GameScreen::BuildEmojiGrid(request, random))
      for (int cell : row) all += std::to_string(cell) + ".";
    all += "\n";
  }
  return all + std::to_string(random.Range(0, 1 << 30));
}

}  // namespace

// Crowded emoji grids, where most sequences fit nowhere, are pinned draw by draw; the same
// seed without the log gives the same grids and leaves the source where the log does.
TEST(BoardDigest, CrowdedEmojiGridsMakeThePinnedDraws) {
  const struct {
    uint64_t seed;
    int cols, rows, spriteCount, count;
    const char* digest;
  } rows[] = {
      {1, 5, 5, 30, 12, "f2e63dcd24cb2cc2"}, {2, 5, 5, 3, 12, "925dec9c9a2f65c6"},
      {3, 3, 3, 30, 8, "2a8bb7d155522d2d"},  {4, 6, 4, 1, 20, "9962bfebd0120708"},
      {5, 8, 9, 30, 40, "c2236cacb02cb978"}, {6, 1, 1, 30, 2, "0d9c7dd88e9ed936"},
  };
  for (const auto& row : rows)
    ExpectPinnedDraws(row.seed, row.digest, [&](Platform::Random& random) {
      return EmojiGrids(random, row.cols, row.rows, row.spriteCount, row.count);
    });
}

namespace {

// Five word grids in a row on one source, which also draws each word's index, with their placed
// words; then one more draw that shows where the source was left.
std::string WordGrids(Platform::Random& random, int cols, int rows, int count) {
  // Letters beyond the first 256 code points, a word with a blank and one longer than most grids.
  static const std::vector<std::string> words = {
      "ΑΛΦΑ",  "ŒUF",      "ÑANDÚ", "CIGÜEÑA", "GATO",     "PERRO",   "LEÓN", "OSO",        "ZORRO",
      "CŒUR",  "ΩΜΕΓΑ",    "EMU",   "YAK",     "ELEPHANT", "GIRAFFE", "ANT",  "PEZ ESPADA", "HIPPOPOTAMUS"};
  std::string all;
  int drawn = 0;
  GameScreen::WordGridRequest request;
  request.totalCols = cols;
  request.totalRows = rows;
  request.numOfWordsToAdd = count;
  request.wordsArray = &words;
  request.drawWordIndex = [&] {
    const bool refilled = drawn++ % static_cast<int>(words.size()) == 0;
    return std::pair<int, bool>{random.Range(0, static_cast<int>(words.size())), refilled};
  };
  request.onWordPlaced = [&](const std::string& word, const std::string&, const GameScreen::Placement& p) {
    all += word + PlacedAt(p);
  };
  for (int i = 0; i < 5; ++i) {
    drawn = 0;
    for (const auto& line : GameScreen::BuildWordGrid(request, random))
      for (const auto& cell : line) all += cell;
    all += "\n";
  }
  return all + std::to_string(random.Range(0, 1 << 30));
}

}  // namespace

// Word grids of every size, from one cell wide to larger than any board, give the pinned grids
// and draws, and the same through the seeded source as through any other.
TEST(BoardDigest, WordGridsOfEverySizeMakeThePinnedDraws) {
  const struct {
    uint64_t seed;
    int cols, rows, count;
    const char* digest;
  } rows[] = {
      {1, 4, 4, 6, "9863a25aa0ba2e1c"},    {2, 8, 8, 8, "f79fbf7c28140d75"},    {3, 9, 13, 10, "1b066d50aa61549a"},
      {4, 11, 11, 10, "34a55b567c6e230c"}, {5, 15, 15, 20, "be8c5bf55818ed69"}, {6, 16, 16, 18, "90005d6e0ca62c74"},
      {7, 17, 17, 18, "f288e925c1aa1207"}, {8, 20, 12, 18, "95e6166c9ebbcfc7"}, {9, 30, 30, 18, "0d58820f22150da2"},
      {10, 1, 9, 3, "da9d31d9d202f451"},
  };
  for (const auto& row : rows)
    ExpectPinnedDraws(row.seed, row.digest,
                      [&](Platform::Random& random) { return WordGrids(random, row.cols, row.rows, row.count); });
}
