#include <gtest/gtest.h>

#include <deque>

#include "core/Helper.h"
#include "core/Utf8.h"
#include "gamescreen/BoardGenerator.h"
#include "gamescreen/BoardLayout.h"

using namespace Tessarine;
using Core::Constants::Direction;
using GameScreen::LetterMap;
using GameScreen::Placement;
using Platform::ScriptedRandom;
using Platform::SeededRandom;

namespace {

LetterMap EmptyGrid(int cols, int rows) {
  return LetterMap(static_cast<size_t>(rows), std::vector<std::string>(static_cast<size_t>(cols), "+"));
}

std::vector<std::string> Letters(const std::string& word) { return Core::Utf8::SplitCodePoints(word); }

// The cells from a placement's start to its end, read along its direction.
std::string ReadAlong(const LetterMap& grid, const Placement& p) {
  const auto [dc, dr] = GameScreen::DirectionStep(p.direction);
  std::string out;
  for (int c = p.startCol, r = p.startRow;; c += dc, r += dr) {
    out += grid[static_cast<size_t>(r)][static_cast<size_t>(c)];
    if (c == p.endCol && r == p.endRow) break;
  }
  return out;
}

// A word bag that hands out a scripted series of (index, refilled) draws.
struct ScriptedBag {
  std::deque<std::pair<int, bool>> draws;
  int drawCount = 0;
  std::pair<int, bool> operator()() {
    ++drawCount;
    if (draws.empty()) return {-1, true};
    auto d = draws.front();
    draws.pop_front();
    return d;
  }
};

struct Placed {
  std::string word, value;
  Placement placement;
};

}  // namespace

// Directions are drawn from UP, DOWN, LEFT, RIGHT, UP_RIGHT, UP_LEFT, DOWN_RIGHT, DOWN_LEFT;
// start cells are listed row by row within the direction's ranges.
TEST(PlaceSequence, FollowsTheScriptedDirectionAndStart) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> presetCells;  // (col, row) holding preset letters
    std::string presetLetter;
    std::vector<int> draws;
    std::optional<Placement> expected;
  };
  const Case cases[] = {
      // RIGHT is index 3; a 3-letter word on 5 columns starts in columns 0..2, so (1, 2) is 2 * 3 + 1.
      {"forced direction and start", {}, "", {3, 7}, Placement{1, 2, 3, 2, Direction::RIGHT}},
      {"overlap on the same letter", {{2, 2}}, "A", {3, 7}, Placement{1, 2, 3, 2, Direction::RIGHT}},
      // Another letter in the way rejects (1, 2); the next draw takes the first remaining start.
      {"overlap on another letter", {{2, 2}}, "X", {3, 7, 0}, Placement{0, 0, 2, 0, Direction::RIGHT}},
      // UP is index 0: starts in rows 2..4; (4, 4) is the last of 15 candidates.
      {"upwards from the bottom corner", {}, "", {0, 14}, Placement{4, 4, 4, 2, Direction::UP}},
      // DOWN_LEFT is index 7: columns 2..4, rows 0..2; (2, 0) is the first candidate.
      {"diagonal down and left", {}, "", {7, 0}, Placement{2, 0, 0, 2, Direction::DOWN_LEFT}},
  };
  for (const auto& c : cases) {
    LetterMap grid = EmptyGrid(5, 5);
    for (auto [col, row] : c.presetCells) grid[static_cast<size_t>(row)][static_cast<size_t>(col)] = c.presetLetter;
    ScriptedRandom random;
    for (int d : c.draws) random.Int(d);
    const auto placement = GameScreen::PlaceSequence(grid, Letters("CAT"), std::string("+"), random);
    ASSERT_EQ(placement.has_value(), c.expected.has_value()) << c.name;
    EXPECT_EQ(*placement, *c.expected) << c.name;
    EXPECT_EQ(ReadAlong(grid, *placement), "CAT") << c.name;
    EXPECT_EQ(random.Remaining(), 0u) << c.name;
  }
}

TEST(PlaceSequence, TooLongWordTriesEveryDirectionOnceAndLeavesGridUnchanged) {
  LetterMap grid = EmptyGrid(5, 5);
  const LetterMap before = grid;
  ScriptedRandom random;
  // No direction has a start cell for six letters on five: eight direction draws, no cell draw.
  for (int remaining = 8; remaining > 0; --remaining) random.Int(remaining - 1);
  EXPECT_FALSE(GameScreen::PlaceSequence(grid, Letters("GIRAFE"), std::string("+"), random));
  EXPECT_EQ(grid, before);
  EXPECT_EQ(random.Remaining(), 0u);
}

TEST(PlaceSequence, UnplaceableWordOnCrowdedGridLeavesItUnchanged) {
  LetterMap grid = EmptyGrid(3, 3);
  for (auto& row : grid)
    for (auto& cell : row) cell = "X";
  grid[1][1] = "+";
  const LetterMap before = grid;
  SeededRandom random(5);
  EXPECT_FALSE(GameScreen::PlaceSequence(grid, Letters("AB"), std::string("+"), random));
  EXPECT_EQ(grid, before);
}

class WordGrid : public ::testing::Test {
 protected:
  std::vector<Placed> Build(std::vector<std::string> words, std::deque<std::pair<int, bool>> draws, int count,
                            std::optional<std::string> bingo = std::nullopt, bool late = false, int size = 8) {
    words_ = std::move(words);
    bag_.draws = std::move(draws);
    std::vector<Placed> placed;
    GameScreen::WordGridRequest request;
    request.totalCols = size;
    request.totalRows = size;
    request.numOfWordsToAdd = count;
    request.wordsArray = &words_;
    request.drawWordIndex = [this] { return bag_(); };
    request.bingoLetter = bingo;
    request.isLateAppearanceRuleOn = late;
    request.onWordPlaced = [&](const std::string& w, const std::string& v, const Placement& p) {
      placed.push_back({w, v, p});
    };
    grid_ = GameScreen::BuildWordGrid(request, *random_);
    return placed;
  }
  std::vector<std::string> words_;
  ScriptedBag bag_;
  LetterMap grid_;
  SeededRandom seeded_{11};
  Platform::Random* random_ = &seeded_;  // a test may script the draws instead
};

TEST_F(WordGrid, WordWithBlankIsPlacedWithoutItAndShownWithIt) {
  const auto placed = Build({"ICE CREAM"}, {{0, true}}, 1);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].word, "ICE CREAM");
  EXPECT_EQ(placed[0].value, "ICECREAM");
  EXPECT_EQ(ReadAlong(grid_, placed[0].placement), "ICECREAM");
  for (const auto& row : grid_)
    for (const auto& cell : row) EXPECT_NE(cell, "+");
}

TEST_F(WordGrid, SecondDrawOfAPlacedWordIsSkipped) {
  const auto placed = Build({"DOG", "CAT"}, {{0, true}, {0, false}, {1, false}}, 2);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[0].word, "DOG");
  EXPECT_EQ(placed[1].word, "CAT");
}

TEST_F(WordGrid, ThirdRefillStopsPlacing) {
  // A one-word list asked for three words: every later draw refills the bag and repeats the
  // word, and the third refill ends the build.
  const auto placed = Build({"DOG"}, {{0, true}, {0, true}, {0, true}, {0, true}}, 3);
  EXPECT_EQ(placed.size(), 1u);
  EXPECT_EQ(bag_.drawCount, 3);
}

TEST_F(WordGrid, OutOfRangeIndexesAreTheEmptyWord) {
  const auto placed = Build({"DOG"}, {{7, true}, {-3, false}, {0, false}}, 1);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].word, "DOG");
}

TEST_F(WordGrid, LateAppearanceWordsAreDrawnAgain) {
  const auto placed = Build({"PACK", "DOG", "HERD"}, {{0, true}, {2, false}, {1, false}}, 1, std::nullopt, true);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].word, "DOG");
}

TEST_F(WordGrid, FirstWordCarriesTheBingoLetterEvenWhenLate) {
  // DOG is replaced by the only candidate with Z; the forced word skips the late check, later
  // words do not.
  const auto placed = Build({"DOG", "ZEBRA", "PACK", "CAT"}, {{0, true}, {2, false}, {3, false}}, 2, "Z", true);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[0].word, "ZEBRA");
  EXPECT_EQ(placed[1].word, "CAT");
}

TEST_F(WordGrid, BingoCandidatesAreTakenFromTheLastWordToTheFirst) {
  // The shuffle of two candidates draws 1 and keeps their order, so the first candidate is
  // the one the collection met first: PIZZA, the later word of the list.
  ScriptedRandom random;
  random.Int(1);
  random.Int(3).Int(0);  // RIGHT, from the first row
  for (int i = 0; i < 20; ++i) random.Int(0);  // the fill
  random_ = &random;
  const auto placed = Build({"ZEBRA", "CAT", "PIZZA"}, {{1, true}}, 1, "Z", false, 5);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].word, "PIZZA");
  EXPECT_EQ(random.Remaining(), 0u);
}

TEST_F(WordGrid, EveryWordReadsAlongTheGridByCodePoint) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    words_ = {"ÑANDÚ", "CIGÜEÑA", "ÉLÉPHANT", "PEZ ESPADA", "BÚHO", "GATO", "PERRO", "LEÓN", "OSO", "ZORRO"};
    int next = 0;
    std::vector<Placed> placed;
    GameScreen::WordGridRequest request;
    request.totalCols = 11;
    request.totalRows = 11;
    request.numOfWordsToAdd = 10;
    request.wordsArray = &words_;
    request.drawWordIndex = [&] {
      const int index = next++ % 10;
      return std::pair<int, bool>{index, index == 0};
    };
    request.onWordPlaced = [&](const std::string& w, const std::string& v, const Placement& p) {
      placed.push_back({w, v, p});
    };
    SeededRandom random(seed);
    const auto grid = GameScreen::BuildWordGrid(request, random);
    EXPECT_EQ(placed.size(), 10u) << seed;
    for (const auto& p : placed) {
      EXPECT_EQ(ReadAlong(grid, p.placement), p.value) << p.word << " seed " << seed;
      EXPECT_EQ(p.placement.direction,
                GameScreen::DirectionBetween(p.placement.startCol, p.placement.startRow, p.placement.endCol,
                                             p.placement.endRow));
    }
  }
}

// A grid built from a placed word's callback, of the same size, leaves the grid being built alone.
TEST(WordGridNesting, ABuildStartedFromACallbackLeavesTheOuterGridAlone) {
  const std::vector<std::string> words = {"GATO", "PERRO", "LEON", "OSO", "ZORRO", "BUHO", "LOBO", "RANA"};
  auto build = [&](bool isNesting) {
    int next = 0;
    bool hasNested = false;
    LetterMap nested;
    GameScreen::WordGridRequest request;
    request.totalCols = request.totalRows = 9;
    request.numOfWordsToAdd = 6;
    request.wordsArray = &words;
    // A refill every eight draws: a build that cannot place its words ends at the third.
    request.drawWordIndex = [&] {
      const int index = next++ % 8;
      return std::pair<int, bool>{index, index == 0};
    };
    request.onWordPlaced = [&](const std::string&, const std::string&, const Placement&) {
      if (!isNesting || hasNested) return;
      hasNested = true;
      GameScreen::WordGridRequest inner = request;
      int innerNext = 3;
      inner.drawWordIndex = [&] {
        const int index = innerNext++ % 8;
        return std::pair<int, bool>{index, index == 0};
      };
      inner.onWordPlaced = nullptr;
      SeededRandom innerRandom(99);
      nested = GameScreen::BuildWordGrid(inner, innerRandom);
    };
    SeededRandom random(5);
    return std::pair{GameScreen::BuildWordGrid(request, random), nested};
  };
  const auto [alone, none] = build(false);
  const auto [outer, nested] = build(true);
  EXPECT_EQ(outer, alone);
  ASSERT_EQ(nested.size(), 9u);
  EXPECT_NE(nested, outer);
}

TEST(EmojiGrid, SequencesReadAlongTheGridAndRepeatsUseUpTries) {
  SeededRandom random(3);
  std::vector<std::pair<std::string, Placement>> placed;
  GameScreen::EmojiGridRequest request;
  request.totalCols = 6;
  request.totalRows = 6;
  request.numOfEmojiWordsToAdd = 12;
  request.spriteCount = 1;  // only four distinct sequences exist: 0-0 up to 0-0-0-0-0
  request.onEmojiWordPlaced = [&](const std::vector<int>&, const std::string& v, const Placement& p) {
    placed.emplace_back(v, p);
  };
  const auto grid = GameScreen::BuildEmojiGrid(request, random);
  EXPECT_LE(placed.size(), 4u);
  for (const auto& row : grid)
    for (int cell : row) EXPECT_EQ(cell, 0);

  SeededRandom random2(9);
  placed.clear();
  request.spriteCount = 30;
  request.numOfEmojiWordsToAdd = 4;
  const auto grid2 = GameScreen::BuildEmojiGrid(request, random2);
  ASSERT_EQ(placed.size(), 4u);
  for (const auto& [value, p] : placed) {
    const auto [dc, dr] = GameScreen::DirectionStep(p.direction);
    std::string read;
    for (int c = p.startCol, r = p.startRow;; c += dc, r += dr) {
      read += (read.empty() ? "" : "-") + std::to_string(grid2[static_cast<size_t>(r)][static_cast<size_t>(c)]);
      if (c == p.endCol && r == p.endRow) break;
    }
    EXPECT_EQ(read, value);
  }
}

namespace {

// The emoji generator's draws: a few scripted ones first, seeded ones after. Each attempt
// begins with its length draw in [2, 6), so the attempts are counted there.
class EmojiDraws final : public Platform::Random {
 public:
  explicit EmojiDraws(std::deque<int> script = {}) : script_(std::move(script)) {}
  int Range(int minInclusive, int maxExclusive) override {
    if (minInclusive == 2 && maxExclusive == 6) ++attempts;
    if (script_.empty()) return seeded_.Range(minInclusive, maxExclusive);
    const int v = script_.front();
    script_.pop_front();
    if (v < minInclusive || v >= maxExclusive)
      ADD_FAILURE() << v << " scripted for [" << minInclusive << ", " << maxExclusive << ")";
    return v;
  }
  float Value() override { return seeded_.Value(); }
  using Platform::Random::Range;
  int attempts = 0;

 private:
  std::deque<int> script_;
  SeededRandom seeded_{7};
};

std::vector<std::string> BuildEmoji(int cols, int rows, int spriteCount, int count, Platform::Random& random) {
  std::vector<std::string> placed;
  GameScreen::EmojiGridRequest request;
  request.totalCols = cols;
  request.totalRows = rows;
  request.numOfEmojiWordsToAdd = count;
  request.spriteCount = spriteCount;
  request.onEmojiWordPlaced = [&](const std::vector<int>&, const std::string& v, const Placement&) {
    placed.push_back(v);
  };
  GameScreen::BuildEmojiGrid(request, random);
  return placed;
}

}  // namespace

TEST(EmojiGrid, FiveAttemptsPerSequenceAskedFor) {
  struct Case {
    const char* name;
    int cols, rows, spriteCount, count;
    int attempts;
    size_t placed;
  };
  const Case cases[] = {
      // No sequence of two or more fits on one cell.
      {"one asked, nothing fits", 1, 1, 30, 1, 5, 0},
      {"twelve asked, nothing fits", 1, 1, 30, 12, 60, 0},
      // One picture makes only four sequences (0-0 up to 0-0-0-0-0); every repeat uses a try.
      {"twelve asked, four exist", 6, 6, 1, 12, 60, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EmojiDraws random;
    EXPECT_EQ(BuildEmoji(c.cols, c.rows, c.spriteCount, c.count, random).size(), c.placed);
    EXPECT_EQ(random.attempts, c.attempts);
  }
}

TEST(EmojiGrid, ASequenceAlreadyPlacedBackwardsIsRefused) {
  // 3-17 fills the two cells; 17-3 would fit there read leftwards, but it is the same
  // sequence backwards. Every later attempt is seeded and fits only as one of the two.
  EmojiDraws random({2, 3, 17, 3, 0,  // 3-17, RIGHT, at the only start
                     2, 17, 3});
  EXPECT_EQ(BuildEmoji(2, 1, 30, 2, random), std::vector<std::string>{"3-17"});
}

TEST(BoardLayout, ExtraTilesFillTheSpaceLeftOver) {
  const float f = 1.9f;
  const float side = f * 11 * 1.04f;  // an 11 x 11 board at scale 1
  // Width-limited: the width is filled exactly, three more rows fit in the height.
  const auto tall = GameScreen::ComputeBoardLayout(side, side + 3 * f + 0.1f, 11, 11, f, true);
  EXPECT_FLOAT_EQ(tall.tileScale, 1.0f);
  EXPECT_EQ(tall.totalCols, 11);
  EXPECT_EQ(tall.totalRows, 14);
  EXPECT_FLOAT_EQ(tall.boardHeight, side + 3 * tall.tileSize);  // one tile per added row
  EXPECT_FLOAT_EQ(tall.tilesHeight, 14 * tall.tileSize);
  // Height-limited in a wide space: columns stop at 13.
  const auto wide = GameScreen::ComputeBoardLayout(100, side, 11, 11, f, true);
  EXPECT_EQ(wide.totalCols, 13);
  EXPECT_EQ(wide.totalRows, 11);
  // Without extra tiles, or from 13 columns on, nothing is added.
  EXPECT_EQ(GameScreen::ComputeBoardLayout(100, side, 11, 11, f, false).totalCols, 11);
  EXPECT_EQ(GameScreen::ComputeBoardLayout(100, f * 11 * 1.04f, 13, 11, f, true).totalCols, 13);
}
