/*
 * Checks how the game screen makes a multiplayer record and sets up a match from one. One rig
 * builds the record, and a second, separate rig takes it in, so whatever the second shows can have
 * come only from the record. Other tests cover the choice of board language, the cases in which no
 * record is made, and refused records, which must leave the screen as it was. The last one uses a
 * record written by hand, with known cells.
 */
#include <gtest/gtest.h>

#include "GameScreenRig.h"
#include "core/Utf8.h"
#include "gamescreen/MultiplayerGameData.h"

using namespace Tessarine;
using Core::Constants::GameMode;
using Platform::Json;
using Tests::GameScreenRig;

namespace {

// Twelve entries, more than the nine a record takes. Two of them contain a blank, which must show
// in the bank but take no tile on the board.
const std::vector<std::string> kAnimales{"ÑANDÚ", "PEZ ESPADA", "CIGÜEÑA", "BÚHO", "GATO", "PERRO",
                                         "LEÓN",  "OSO",        "ZORRO",   "TORO", "PATO", "ICE CREAM"};

}  // namespace

// Follows one record from the builder's category list to the receiver's tiles and bank items.
TEST(MultiplayerGame, BothPlayersGetTheBoardAndBankOfTheRecord) {
  GameScreenRig builder(5);
  builder.langCode = "es";
  builder.words["ANIMALS"] = kAnimales;
  const Json record = builder.gameScreen->BuildAndReturnInitialMultiplayerGameData();
  ASSERT_TRUE(record.is_object());
  EXPECT_EQ(record["category"], "animals");
  ASSERT_EQ(record["words"].size(), 9u);
  // Building touches nothing of the builder's screen.
  EXPECT_EQ(builder.bank->GetItemCount(), 0);
  // The builder's board has to stay empty as well, because building only returns data; the puzzle
  // is set up by SetMultiplayerGame.
  EXPECT_TRUE(builder.board->tileMap.empty());

  GameScreenRig player(6);
  std::string rejection;
  // Sent through text and back, as a receiver would get it. The rejection string gives the reason
  // if the record is refused.
  ASSERT_TRUE(player.gameScreen->SetMultiplayerGame(Json::parse(record.dump()), &rejection)) << rejection;
  EXPECT_EQ(player.gameScreen->mode, GameMode::MULTIPLAYER);
  // In a match the words come from the record, so no category definition stands behind the puzzle.
  EXPECT_EQ(player.gameScreen->categoryDef, nullptr);
  EXPECT_EQ(player.board->totalCols, 11);
  EXPECT_EQ(player.board->totalRows, 11);
  EXPECT_EQ(player.board->lines->selectionLineColor, Core::Constants::COLOR_RED);
  const auto letters = Core::Utf8::SplitCodePoints(record["matrix"].get<std::string>());
  for (int r = 0; r < 11; ++r)
    for (int c = 0; c < 11; ++c)
      EXPECT_EQ(player.board->tileMap[static_cast<size_t>(r)][static_cast<size_t>(c)]->valueString,
                letters[static_cast<size_t>(GameScreen::MultiplayerCellIndex(c, r))]);
  // Bank item i is the i-th word of the record, with its blanks shown and read along the board.
  ASSERT_EQ(player.bank->GetItemCount(), 9);
  // The order matters beyond display: an opponent's find is reported by word index, so both
  // players need the same numbering.
  for (int i = 0; i < 9; ++i) {
    const auto* item = dynamic_cast<GameScreen::BankItemWord*>(player.bank->itemList[static_cast<size_t>(i)]);
    ASSERT_NE(item, nullptr);
    EXPECT_NE(std::find(kAnimales.begin(), kAnimales.end(), item->actualWord), kAnimales.end());
    EXPECT_EQ(item->valueString, GameScreen::WordValueString(item->actualWord));
    EXPECT_EQ(player.ReadAlong(*item), item->valueString);
    // The first cell of the record's entry is the item's start cell.
    const std::string entry = record["words"][static_cast<size_t>(i)];
    // stoi reads the number before the first comma. That is a real cell and not the -1 of a blank,
    // since a word may not begin with one.
    EXPECT_EQ(std::stoi(entry.substr(0, entry.find(','))),
              GameScreen::MultiplayerCellIndex(item->startCol, item->startRow));
  }
}

// Spanish is the one language here with its own boards; a French player's request falls back to
// English.
TEST(MultiplayerGame, OnlySpanishPlayersBuildSpanishBoards) {
  const std::pair<const char*, const char*> cases[] = {{"es", "es"}, {"en", "en"}, {"fr", "en"}};
  for (const auto& [playerLang, boardLang] : cases) {
    // A new rig for each case keeps the list of requested languages down to this case's single
    // request.
    GameScreenRig rig;
    rig.langCode = playerLang;
    rig.words["ANIMALS"] = kAnimales;
    ASSERT_TRUE(rig.gameScreen->BuildAndReturnInitialMultiplayerGameData().is_object());
    EXPECT_EQ(rig.requestedCategoryLangs, std::vector<std::string>{boardLang}) << playerLang;
  }
}

// Two ways to end up without words: a category whose list is absent, and no category at all. Both
// must give null instead of a record.
TEST(MultiplayerGame, NoWordCategoryGivesNoRecord) {
  GameScreenRig rig;  // the category's list is missing from the content
  EXPECT_TRUE(rig.gameScreen->BuildAndReturnInitialMultiplayerGameData().is_null());
  // Replaces the rig's own source for the rest of the test, so the check of the missing list has
  // to come before it.
  rig.gameScreen->contentSources.getRandomWordCategoryDef = [](const std::string&) {
    return static_cast<const Content::CategoryDef*>(nullptr);
  };
  EXPECT_TRUE(rig.gameScreen->BuildAndReturnInitialMultiplayerGameData().is_null());
}

// Here the list exists, but nothing in it can be placed. The caller gets the same null as for a
// missing list.
TEST(MultiplayerGame, ListWithNoWordThatFitsGivesNoRecord) {
  GameScreenRig rig;
  rig.words["ANIMALS"] = {"HIPPOPOTAMUS", " OSO"};  // twelve letters; a blank at the start
  EXPECT_TRUE(rig.gameScreen->BuildAndReturnInitialMultiplayerGameData().is_null());
}

// The record has to be checked in full before the screen is changed, or a refused one would leave
// a half-built match behind.
TEST(MultiplayerGame, MalformedRecordIsRejectedAndNothingIsSetUp) {
  const std::string matrix(121, 'A');
  // The short matrix lacks one row: 110 letters are ten rows of 11. In 0,1,13 the step from 0 to 1
  // goes right, but from 1 to 13 it goes up and right, so the cells are not on one line.
  const std::pair<const char*, Json> cases[] = {
      {"not an object", Json::array()},
      {"a short matrix", Json{{"category", "x"}, {"words", Json::array()}, {"matrix", std::string(110, 'A')}}},
      {"a cell outside the grid", Json{{"category", "x"}, {"words", {"119,120,121"}}, {"matrix", matrix}}},
      {"cells off one line", Json{{"category", "x"}, {"words", {"0,1,13"}}, {"matrix", matrix}}},
  };
  for (const auto& [name, record] : cases) {
    SCOPED_TRACE(name);
    GameScreenRig rig;
    // Set to something other than MULTIPLAYER beforehand, so that a mode changed too early would
    // show below.
    rig.gameScreen->mode = GameMode::INFINITE;
    std::string rejection;
    EXPECT_FALSE(rig.gameScreen->SetMultiplayerGame(record, &rejection));
    EXPECT_FALSE(rejection.empty());
    EXPECT_EQ(rig.gameScreen->mode, GameMode::INFINITE);
    EXPECT_TRUE(rig.board->tileMap.empty());
    EXPECT_EQ(rig.bank->GetItemCount(), 0);
    // Looks at the scene as well as the map: no tile object may have been created either.
    EXPECT_EQ(rig.board->tilesContainer->childCount(), 0);
  }
}

TEST(MultiplayerGame, HandWrittenRecordKeepsTheWordsBlankAndCells) {
  // ICE CREAM rightwards from column 1 of the bottom row, DOG downwards from column 4 of the top.
  std::string matrix(121, 'X');
  const std::string iceCream = "ICECREAM";
  // The bottom row is the start of the matrix, so column 1 + k is also index 1 + k.
  for (int k = 0; k < 8; ++k) matrix[static_cast<size_t>(1 + k)] = iceCream[static_cast<size_t>(k)];
  // Column 4 of the top three rows: 10 * 11 + 4 = 114, and 11 less for each row down.
  matrix[114] = 'D';
  matrix[103] = 'O';
  matrix[92] = 'G';
  const Json record{{"category", "Food"}, {"words", {"1,2,3,-1,4,5,6,7,8", "114,103,92"}}, {"matrix", matrix}};
  GameScreenRig rig;
  ASSERT_TRUE(rig.gameScreen->SetMultiplayerGame(record));
  ASSERT_EQ(rig.bank->GetItemCount(), 2);
  const auto* ice = dynamic_cast<GameScreen::BankItemWord*>(rig.bank->itemList[0]);
  EXPECT_EQ(ice->actualWord, "ICE CREAM");
  EXPECT_EQ(ice->valueString, "ICECREAM");
  // Cells 1 to 8 of the record are columns 1 to 8 of row 10, as the board counts its rows from the
  // top. The blank does not move the end: eight letters from column 1 end in column 8.
  EXPECT_EQ(std::tie(ice->startCol, ice->startRow, ice->endCol, ice->endRow), std::make_tuple(1, 10, 8, 10));
  EXPECT_EQ(ice->direction, Core::Constants::Direction::RIGHT);
  const auto* dog = rig.bank->itemList[1];
  // 114 is row 10 from the bottom and so row 0 of the board; 92 is 8 * 11 + 4, which gives row 10
  // - 8 = 2.
  EXPECT_EQ(std::tie(dog->startCol, dog->startRow, dog->endCol, dog->endRow), std::make_tuple(4, 0, 4, 2));
  EXPECT_EQ(dog->direction, Core::Constants::Direction::DOWN);
  EXPECT_EQ(rig.ReadAlong(*dog), "DOG");
  // The opponent's finds arrive by word index.
  EXPECT_EQ(rig.bank->OnOpponentFoundWord(1, false), dog);
}
