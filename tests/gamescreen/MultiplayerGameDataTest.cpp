#include <gtest/gtest.h>

#include "core/Helper.h"
#include "core/Utf8.h"
#include "gamescreen/MultiplayerGameData.h"
#include "support/DeepJson.h"

using namespace Tessarine;
using GameScreen::BuildMultiplayerGameData;
using GameScreen::MultiplayerBoard;
using GameScreen::ParseMultiplayerGameData;
using Platform::Json;
using Platform::ScriptedRandom;

namespace {

// Scripts a one-word build: the word draw, the direction, the start cell, then the filler.
Json BuildOne(const std::string& word, int direction, int start, int letters) {
  ScriptedRandom random;
  random.Int(0).Int(direction).Int(start);
  for (int i = 0; i < 121 - letters; ++i) random.Int(i % 26);
  return BuildMultiplayerGameData("Animals", {word}, random);
}

}  // namespace

TEST(MultiplayerGameData, CellIndexesCountFromTheBottomRow) {
  // DOWN is direction 1; DOWN starts in rows 0..8, so column 4 of the top row is candidate 4.
  const Json dog = BuildOne("DOG", 1, 4, 3);
  EXPECT_EQ(dog.dump().rfind(R"({"category":"Animals","words":["114,103,92"],"matrix":")", 0), 0u);
  EXPECT_EQ(dog["words"][0], "114,103,92");
  // RIGHT is direction 3; an 8-letter run starts in columns 0..3: row 10, column 1 is 10 * 4 + 1.
  const Json iceCream = BuildOne("ICE CREAM", 3, 41, 8);
  EXPECT_EQ(iceCream["words"][0], "1,2,3,-1,4,5,6,7,8");
  // The bottom-right cell is the last one filled: the 113th filler draw, 112 % 26, is I.
  EXPECT_EQ(Core::Utf8::SplitCodePoints(iceCream["matrix"].get<std::string>())[10], "I");
  EXPECT_EQ(iceCream["matrix"].get<std::string>().substr(1, 8), "ICECREAM");
}

TEST(MultiplayerGameData, RoundTripKeepsLettersWordsAndBlanks) {
  const std::vector<std::string> words = {"ÑANDÚ", "PEZ ESPADA", "CIGÜEÑA", "BÚHO", "GATO", "PERRO",
                                          "LEÓN", "OSO", "ZORRO", "TORO", "PATO"};
  Platform::SeededRandom random(42);
  const Json record = BuildMultiplayerGameData("Animales", words, random);
  ASSERT_EQ(record["words"].size(), 9u);
  const auto parsed = ParseMultiplayerGameData(Json::parse(record.dump()));
  ASSERT_TRUE(std::holds_alternative<MultiplayerBoard>(parsed)) << std::get<std::string>(parsed);
  const auto& board = std::get<MultiplayerBoard>(parsed);
  const auto letters = Core::Utf8::SplitCodePoints(record["matrix"].get<std::string>());
  for (int r = 0; r < 11; ++r)
    for (int c = 0; c < 11; ++c)
      EXPECT_EQ(board.letterMap[static_cast<size_t>(r)][static_cast<size_t>(c)],
                letters[static_cast<size_t>(GameScreen::MultiplayerCellIndex(c, r))]);
  for (const auto& w : board.words) {
    EXPECT_NE(std::find(words.begin(), words.end(), w.word), words.end()) << w.word;
    const auto direction = GameScreen::DirectionBetween(w.sc, w.sr, w.ec, w.er);
    const auto [dc, dr] = GameScreen::DirectionStep(direction);
    std::string read;
    for (int c = w.sc, r = w.sr;; c += dc, r += dr) {
      read += board.letterMap[static_cast<size_t>(r)][static_cast<size_t>(c)];
      if (c == w.ec && r == w.er) break;
    }
    EXPECT_EQ(read, GameScreen::WordValueString(w.word));
  }
}

TEST(MultiplayerGameData, ShortListGivesFewerWords) {
  Platform::SeededRandom random(1);
  const Json record = BuildMultiplayerGameData("Math", {"ONE", "  ", "TWO"}, random);
  EXPECT_EQ(record["words"].size(), 2u);
}

TEST(MultiplayerGameData, MalformedRecordsAreRejected) {
  const std::string matrix(121, 'A');
  struct Case { const char* name; Json record; };
  const Case cases[] = {
      {"not an object", Json::array()},
      {"no matrix", Json{{"words", Json::array()}}},
      {"short matrix", Json{{"words", Json::array()}, {"matrix", std::string(120, 'A')}}},
      {"long matrix", Json{{"words", Json::array()}, {"matrix", matrix + "Ñ"}}},
      {"words not an array", Json{{"words", "1,2"}, {"matrix", matrix}}},
      {"word not a string", Json{{"words", {12}}, {"matrix", matrix}}},
      {"number that does not parse", Json{{"words", {"1,x,3"}}, {"matrix", matrix}}},
      {"empty entry", Json{{"words", {"1,,3"}}, {"matrix", matrix}}},
      {"cell past the grid", Json{{"words", {"119,120,121"}}, {"matrix", matrix}}},
      {"negative cell", Json{{"words", {"-2,-1,0"}}, {"matrix", matrix}}},
      {"starts with a blank", Json{{"words", {"-1,1,2"}}, {"matrix", matrix}}},
      {"ends with a blank", Json{{"words", {"1,2,-1"}}, {"matrix", matrix}}},
      {"gap in the line", Json{{"words", {"1,3,5"}}, {"matrix", matrix}}},
      {"bends", Json{{"words", {"1,2,13"}}, {"matrix", matrix}}},
      {"wraps round the edge", Json{{"words", {"9,10,11"}}, {"matrix", matrix}}},
      {"repeats a cell", Json{{"words", {"5,5"}}, {"matrix", matrix}}},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(std::holds_alternative<std::string>(ParseMultiplayerGameData(c.record))) << c.name;
  // A 121-letter matrix of accented letters is 121 code points, not bytes.
  std::string accented;
  for (int i = 0; i < 121; ++i) accented += "É";
  EXPECT_TRUE(std::holds_alternative<MultiplayerBoard>(
      ParseMultiplayerGameData(Json{{"category", "x"}, {"words", {"0,1,2"}}, {"matrix", accented}})));
}

TEST(MultiplayerGameData, ReceivedTextNestedTooDeepIsRefusedWithItsReason) {
  Platform::SeededRandom random(7);
  const Json built = BuildMultiplayerGameData("Animals", {"CAT", "DOG", "COW"}, random);
  // One member nested deep, then the members of a good record.
  const auto record = [&](const std::string& category) {
    return R"({"category": )" + category + R"(, "words": )" + built["words"].dump() + R"(, "matrix": )" +
           built["matrix"].dump() + "}";
  };
  for (const auto& deep : Tests::TooDeepValues(1)) {
    SCOPED_TRACE(deep.name);
    const auto parsed = GameScreen::ParseMultiplayerGameDataText(record(deep.text));
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed).rfind("the record is not JSON: ", 0), 0u) << std::get<std::string>(parsed);
  }
  const auto parsed = GameScreen::ParseMultiplayerGameDataText(record(Tests::DeepestReadableValue(1)));
  ASSERT_TRUE(std::holds_alternative<MultiplayerBoard>(parsed)) << std::get<std::string>(parsed);
  EXPECT_EQ(std::get<MultiplayerBoard>(parsed).words.size(), 3u);
}
