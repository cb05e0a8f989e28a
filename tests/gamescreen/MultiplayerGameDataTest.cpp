/*
 * Checks the text record that carries a multiplayer board from the player who builds it to the
 * player who receives it. Scripted or seeded draws go into the builder, and its record is compared
 * with exact cell numbers or dumped to text and parsed back. The parser answers with either a
 * board or a reason string, so the tests first ask which of the two it holds. Hand-written records
 * then probe the limits of the format: 121 letters on an 11 x 11 grid, one to nine words, and
 * cells on one straight line.
 */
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
  // The draws must be scripted in the order the builder asks for them. Every cell the word leaves
  // free takes one filler draw: 121 - 3 = 118 for DOG, 121 - 8 = 113 for ICE CREAM, whose blank
  // takes no cell.
  ScriptedRandom random;
  random.Int(0).Int(direction).Int(start);
  for (int i = 0; i < 121 - letters; ++i) random.Int(i % 26);
  return BuildMultiplayerGameData("Animals", {word}, random);
}

}  // namespace

// A cell's index is (10 - row) * 11 + column, with row 0 at the top. DOG in column 4 of rows 0, 1
// and 2 is therefore 10 * 11 + 4 = 114, then 103, then 92: a step down the board lowers the index
// by 11.
TEST(MultiplayerGameData, CellIndexesCountFromTheBottomRow) {
  // DOWN is direction 1; DOWN starts in rows 0..8, so column 4 of the top row is candidate 4.
  const Json dog = BuildOne("DOG", 1, 4, 3);
  // A backward search from position 0 can match only at the very start, so this is a prefix test.
  // It also fixes the order of the members in the text.
  EXPECT_EQ(dog.dump().rfind(R"({"category":"Animals","words":["114,103,92"],"matrix":")", 0), 0u);
  EXPECT_EQ(dog["words"][0], "114,103,92");
  // RIGHT is direction 3; an 8-letter run starts in columns 0..3: row 10, column 1 is 10 * 4 + 1.
  const Json iceCream = BuildOne("ICE CREAM", 3, 41, 8);
  // The blank is written as -1 and uses up no cell, so nine entries describe eight cells and the
  // letter after the blank goes on at cell 4.
  EXPECT_EQ(iceCream["words"][0], "1,2,3,-1,4,5,6,7,8");
  // The bottom-right cell is the last one filled: the 113th filler draw, 112 % 26, is I.
  EXPECT_EQ(Core::Utf8::SplitCodePoints(iceCream["matrix"].get<std::string>())[10], "I");
  // substr counts bytes, not letters. It lines up with the cells here because the filler in cell 0
  // is a single byte.
  EXPECT_EQ(iceCream["matrix"].get<std::string>().substr(1, 8), "ICECREAM");
}

// Uses accented letters and a word with a blank, since these are what a byte-wise reading or a
// dropped -1 would spoil.
TEST(MultiplayerGameData, RoundTripKeepsLettersWordsAndBlanks) {
  // Eleven words for a record that takes nine, so the builder has to leave two out.
  const std::vector<std::string> words = {"ÑANDÚ", "PEZ ESPADA", "CIGÜEÑA", "BÚHO", "GATO", "PERRO",
                                          "LEÓN", "OSO", "ZORRO", "TORO", "PATO"};
  Platform::SeededRandom random(42);
  const Json record = BuildMultiplayerGameData("Animales", words, random);
  ASSERT_EQ(record["words"].size(), 9u);
  // Going through text and back makes the parser work on what a receiver would get, not on the
  // builder's own object.
  const auto parsed = ParseMultiplayerGameData(Json::parse(record.dump()));
  // The message is evaluated only when the check fails, and then the variant holds the reason
  // string, so std::get cannot throw here.
  ASSERT_TRUE(std::holds_alternative<MultiplayerBoard>(parsed)) << std::get<std::string>(parsed);
  const auto& board = std::get<MultiplayerBoard>(parsed);
  const auto letters = Core::Utf8::SplitCodePoints(record["matrix"].get<std::string>());
  // The letter map starts at the top row and the matrix at the bottom one, so the two may be
  // compared only through MultiplayerCellIndex: the map's row 0, column 0 is letter 110 of the
  // matrix.
  for (int r = 0; r < 11; ++r)
    for (int c = 0; c < 11; ++c)
      EXPECT_EQ(board.letterMap[static_cast<size_t>(r)][static_cast<size_t>(c)],
                letters[static_cast<size_t>(GameScreen::MultiplayerCellIndex(c, r))]);
  for (const auto& w : board.words) {
    EXPECT_NE(std::find(words.begin(), words.end(), w.word), words.end()) << w.word;
    const auto direction = GameScreen::DirectionBetween(w.sc, w.sr, w.ec, w.er);
    const auto [dc, dr] = GameScreen::DirectionStep(direction);
    std::string read;
    // The end is tested after the letter is read, so the last cell is included. The loop has no
    // other way out and depends on the step leading exactly from the first cell to the last.
    for (int c = w.sc, r = w.sr;; c += dc, r += dr) {
      read += board.letterMap[static_cast<size_t>(r)][static_cast<size_t>(c)];
      if (c == w.ec && r == w.er) break;
    }
    // The board holds the letters without the blank: PEZ ESPADA is read back as PEZESPADA.
    EXPECT_EQ(read, GameScreen::WordValueString(w.word));
  }
}

// The builder has to apply the receiver's rules before it draws, otherwise it could send a record
// that the other player turns down.
TEST(MultiplayerGameData, WordsTheReceiverWouldRefuseAreLeftOutOfTheDraw) {
  // Blanks at either end, the space and other white space alike; a second spelling of the same
  // letters; a word too long for the board.
  const std::vector<std::string> words = {" CAT",     "DOG ",     "\u00A0EMU", "OWL\t",      "ICE CREAM",
                                          "ICECREAM", "ANT",      "\u3000",    "ABCDEFGHIJKL"};
  // Different seeds change the draws, and the outcome must not depend on them: the same two words
  // have to remain for every seed.
  for (uint64_t seed = 0; seed < 20; ++seed) {
    SCOPED_TRACE(seed);
    Platform::SeededRandom random(seed);
    const Json record = BuildMultiplayerGameData("Animals", words, random);
    const auto parsed = ParseMultiplayerGameData(Json::parse(record.dump()));
    ASSERT_TRUE(std::holds_alternative<MultiplayerBoard>(parsed)) << std::get<std::string>(parsed);
    std::vector<std::string> placed;
    // Compared without blanks, because either ICE CREAM or ICECREAM may be the spelling that was
    // placed.
    for (const auto& w : std::get<MultiplayerBoard>(parsed).words) placed.push_back(GameScreen::WordValueString(w.word));
    // The order of the words in a record depends on the draws, so it is taken out before
    // comparing.
    std::sort(placed.begin(), placed.end());
    // An exact list also catches ICECREAM being placed twice, once for each spelling.
    EXPECT_EQ(placed, (std::vector<std::string>{"ANT", "ICECREAM"}));
  }
  Platform::SeededRandom random(1);
  // When no word can be placed the builder returns null rather than a record with an empty word
  // list, which the parser would refuse.
  EXPECT_TRUE(BuildMultiplayerGameData("Animals", {" CAT", "", "ABCDEFGHIJKL"}, random).is_null());
}

// Nine words is a ceiling, not a requirement. The entry made only of blanks is skipped and the
// other two still make a record.
TEST(MultiplayerGameData, ShortListGivesFewerWords) {
  Platform::SeededRandom random(1);
  const Json record = BuildMultiplayerGameData("Math", {"ONE", "  ", "TWO"}, random);
  EXPECT_EQ(record["words"].size(), 2u);
}

TEST(MultiplayerGameData, MalformedRecordsAreRejected) {
  const std::string matrix(121, 'A');
  struct Case { const char* name; Json record; };
  // On the line rules: 120 is the last cell, so 121 is outside. 1,3,5 skips cells. 1,2,13 goes
  // right and then up, as 13 is column 2 of the next row. 9,10,11 has consecutive numbers, but 10
  // ends the bottom row and 11 begins the one above. -1 is allowed inside a word, so in -2,-1,0 it
  // is the -2 that is refused.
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
  // É takes two bytes in UTF-8, which makes this string 242 bytes long for its 121 cells.
  for (int i = 0; i < 121; ++i) accented += "É";
  EXPECT_TRUE(std::holds_alternative<MultiplayerBoard>(
      ParseMultiplayerGameData(Json{{"category", "x"}, {"words", {"0,1,2"}}, {"matrix", accented}})));
}

// These records are well formed, so each has to be refused for what it says. The exact reason is
// compared, which also shows which check speaks first.
TEST(MultiplayerGameData, RecordsTheBuilderNeverMakesAreRefusedWithTheirReason) {
  const std::string letters(121, 'A');
  // The matrix of letters with some cells replaced.
  const auto matrixWith = [](std::string base, std::initializer_list<std::pair<size_t, std::string>> cells) {
    // Works on code points so that a blank of several bytes replaces exactly one cell and the
    // later cells keep their numbers.
    auto codePoints = Core::Utf8::SplitCodePoints(base);
    for (const auto& [k, letter] : cells) codePoints[k] = letter;
    std::string matrix;
    for (const auto& c : codePoints) matrix += c;
    return matrix;
  };
  Json tenWords = Json::array();
  // Makes 0,1,2 then 11,12,13 and so on up to 99,100,101: the first three cells of ten rows,
  // counted from the bottom.
  for (int row = 0; row < 10; ++row)
    tenWords.push_back(std::to_string(row * 11) + "," + std::to_string(row * 11 + 1) + "," + std::to_string(row * 11 + 2));
  struct Case {
    const char* name;
    Json words;
    std::string matrix;
    std::string reason;
  };
  // With a matrix of only A, the ten words all read AAA, yet the count is the reason given, so it
  // is checked before repeats. A repeat is judged by letters, not cells: 11,12,13 reads the same
  // as 0,1,2. In the matrix of blanks the cells 0 to 2 hold CAT, so cell 3 is the first one
  // reported.
  const Case cases[] = {
      {"no words", Json::array(), letters, "the record holds no words"},
      {"ten words", tenWords, letters, "the record holds 10 words, more than 9"},
      {"the same entry twice", {"0,1,2", "0,1,2"}, letters, "a word repeats an earlier one: 0,1,2"},
      {"the same letters elsewhere", {"0,1,2", "11,12,13"}, letters, "a word repeats an earlier one: 11,12,13"},
      {"a matrix of blanks around its word", {"0,1,2"}, matrixWith(std::string(121, ' '), {{0, "C"}, {1, "A"}, {2, "T"}}),
       "the matrix holds a blank outside the words, at cell 3"},
      {"one blank outside the words", {"0,1,2"}, matrixWith(letters, {{60, " "}}),
       "the matrix holds a blank outside the words, at cell 60"},
      {"a wide blank outside the words", {"0,1,2"}, matrixWith(letters, {{120, "\u3000"}}),
       "the matrix holds a blank outside the words, at cell 120"},
      {"a blank in a word's first cell", {"0,1,2"}, matrixWith(letters, {{0, " "}}),
       "a word begins or ends with a blank: 0,1,2"},
      {"a blank in a word's last cell", {"0,1,2"}, matrixWith(letters, {{2, "\u00A0"}}),
       "a word begins or ends with a blank: 0,1,2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto parsed = ParseMultiplayerGameData(Json{{"category", "x"}, {"words", c.words}, {"matrix", c.matrix}});
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed), c.reason);
  }

  // What the builder can make: nine words, and a blank other than a space inside a word, which
  // takes a cell of its own.
  Json nineWords = tenWords;
  nineWords.erase(9);
  // Each word gets its own first letter (BAA, CAA, up to JAA in cells 88 to 90). Left as plain A
  // they would be refused as repeats, and the limit of nine would go untested.
  const auto nine = ParseMultiplayerGameData(
      Json{{"category", "x"}, {"words", nineWords}, {"matrix", matrixWith(letters, {{0, "B"}, {11, "C"}, {22, "D"},
                                                                                     {33, "E"}, {44, "F"}, {55, "G"},
                                                                                     {66, "H"}, {77, "I"}, {88, "J"}})}});
  ASSERT_TRUE(std::holds_alternative<MultiplayerBoard>(nine)) << std::get<std::string>(nine);
  EXPECT_EQ(std::get<MultiplayerBoard>(nine).words.size(), 9u);
  const auto inner = ParseMultiplayerGameData(
      Json{{"category", "x"}, {"words", {"0,1,2"}}, {"matrix", matrixWith(letters, {{1, "\u00A0"}})}});
  ASSERT_TRUE(std::holds_alternative<MultiplayerBoard>(inner)) << std::get<std::string>(inner);
  // An ordinary blank comes from a -1 in the entry, but this one is read from its own cell in the
  // matrix and has to stay in the word.
  EXPECT_EQ(std::get<MultiplayerBoard>(inner).words[0].word, "A\u00A0A");
}

TEST(MultiplayerGameData, ReceivedTextNestedTooDeepIsRefusedWithItsReason) {
  Platform::SeededRandom random(7);
  const Json built = BuildMultiplayerGameData("Animals", {"CAT", "DOG", "COW"}, random);
  // One member nested deep, then the members of a good record.
  const auto record = [&](const std::string& category) {
    // The text is joined by hand so that the deep value stands as the category, ahead of words and
    // matrix that are good. The nesting is then the one thing that can get the record refused.
    return R"({"category": )" + category + R"(, "words": )" + built["words"].dump() + R"(, "matrix": )" +
           built["matrix"].dump() + "}";
  };
  for (const auto& deep : Tests::TooDeepValues(1)) {
    SCOPED_TRACE(deep.name);
    const auto parsed = GameScreen::ParseMultiplayerGameDataText(record(deep.text));
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    // Only the start of the reason is fixed, as the rest differs with the nested value.
    EXPECT_EQ(std::get<std::string>(parsed).rfind("the record is not JSON: ", 0), 0u) << std::get<std::string>(parsed);
  }
  // The other side of the limit: the deepest value that can still be read must let the record
  // through with its three words.
  const auto parsed = GameScreen::ParseMultiplayerGameDataText(record(Tests::DeepestReadableValue(1)));
  ASSERT_TRUE(std::holds_alternative<MultiplayerBoard>(parsed)) << std::get<std::string>(parsed);
  EXPECT_EQ(std::get<MultiplayerBoard>(parsed).words.size(), 3u);
}
