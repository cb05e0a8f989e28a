/*
 * Builds word and emoji puzzles through a GameScreenRig and checks the resulting board, bank and
 * scene objects. A test puts word lists, levels or a bingo letter into the rig first, then runs
 * the set-up, which reports success as a bool, and then reads the fields of the board and bank
 * directly. That order matters, because the set-up works from what the rig holds when it is
 * called. Later tests go on to clear the screen, build on it again and destroy it, to pin down how
 * long tiles live. Rigs are local to a test or loop pass, so no puzzle state passes between them.
 */
#include <gtest/gtest.h>

#include <set>

#include "GameScreenRig.h"
#include "core/Utf8.h"
#include "platform/scene/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/Text.h"

using namespace Tessarine;
using Core::Constants::CategoryItemType;
using Core::Constants::GameMode;
using Tests::GameScreenRig;

namespace {

// Accented letters take two bytes in UTF-8, so ÑANDÚ is 5 letters but 7 bytes, and code that
// counts bytes would misplace it. Two entries contain a space. The 24 entries leave a choice even
// for the largest request here, 20 words.
const std::vector<std::string> kAnimals{"ÑANDÚ",  "CIGÜEÑA", "ÉLÉPHANT", "PEZ ESPADA", "BÚHO",     "GATO",
                                        "PERRO",  "LEÓN",    "OSO",      "ZORRO",      "ICE CREAM", "TIGRE",
                                        "CABALLO", "VACA",   "CERDO",    "RATÓN",      "ÁGUILA",   "LOBO",
                                        "CONEJO", "BALLENA", "DELFÍN",   "TORTUGA",    "PATO",     "GALLINA"};

std::vector<GameScreen::BankItem*> Items(const GameScreen::Bank& bank) { return bank.itemList; }

}  // namespace

TEST(Board, EveryBankItemReadsAlongTheTilesFromStartToEnd) {
  struct Case {
    const char* name;
    CategoryItemType type;
    int cols, rows, count;
    bool extraTiles;
    float maxWidth, maxHeight;  // 0: the rig's default space
    int expectedCols, expectedRows;
  };
  // This gives 21.736. The grown case adds 5.8 to the height, which has room for three more rows
  // of 1.9 (5.7) but not for four (7.6), hence 11 columns and 14 rows.
  const float side = 1.9f * 11 * 1.04f;  // an 11 x 11 letter board at tile scale 1
  const Case cases[] = {
      {"11 x 11, 10 words", CategoryItemType::WORDS, 11, 11, 10, false, 0, 0, 11, 11},
      {"15 x 15, 20 words", CategoryItemType::WORDS, 15, 15, 20, false, 0, 0, 15, 15},
      {"11 x 11 grown by three rows", CategoryItemType::WORDS, 11, 11, 14, true, side, side + 3 * 1.9f + 0.1f, 11, 14},
      {"5 x 5 emoji, 12 sequences", CategoryItemType::EMOJIS, 5, 5, 12, false, 0, 0, 5, 5},
  };
  for (const auto& c : cases) {
    // Placement depends on the random sequence, so several seeds are tried, with a fresh rig for
    // each.
    for (uint64_t seed = 1; seed <= 8; ++seed) {
      SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
      GameScreenRig rig(seed);
      rig.words["ANIMALS"] = kAnimals;
      // Emoji puzzles take no extra rows or size limits, so those fields of the case are ignored
      // for them.
      const bool ok = c.type == CategoryItemType::WORDS
                          ? rig.SetWordPuzzle(c.cols, c.rows, c.count, c.extraTiles, c.maxWidth, c.maxHeight)
                          : rig.SetEmojiPuzzle(c.cols, c.rows, c.count);
      // A failed ASSERT leaves the whole test, so the remaining seeds and cases are not run; the
      // checks below would have no board to read.
      ASSERT_TRUE(ok);
      EXPECT_EQ(rig.board->totalCols, c.expectedCols);
      EXPECT_EQ(rig.board->totalRows, c.expectedRows);
      ASSERT_EQ(rig.board->tileMap.size(), static_cast<size_t>(c.expectedRows));
      for (const auto& row : rig.board->tileMap) ASSERT_EQ(row.size(), static_cast<size_t>(c.expectedCols));
      // The exact count is required for words only; for emoji sequences the test asks just for a
      // bank that is not empty.
      if (c.type == CategoryItemType::WORDS) {
        EXPECT_EQ(rig.bank->GetItemCount(), c.count);
      }
      // Without this check an empty bank would let the loop below pass without testing anything.
      EXPECT_GT(rig.bank->GetItemCount(), 0);
      for (const auto* item : Items(*rig.bank)) {
        EXPECT_EQ(rig.ReadAlong(*item), item->valueString);
        // The stored direction must agree with the one derived from the two end cells, since both
        // describe the same run of tiles.
        EXPECT_EQ(item->direction,
                  GameScreen::DirectionBetween(item->startCol, item->startRow, item->endCol, item->endRow));
      }
      // Every cell is filled: a letter, or the index of one of the puzzle's pictures.
      for (const auto& row : rig.TileValues())
        for (const auto& value : row) {
          if (c.type == CategoryItemType::WORDS) {
            EXPECT_EQ(Core::Utf8::Length(value), 1u) << value;
          } else {
            // An emoji tile's value is a decimal index into emojiSpriteArray, so it has to lie
            // between 0 and the size minus one. std::stoi throws if the value is not a number,
            // which also fails the test.
            EXPECT_GE(std::stoi(value), 0);
            EXPECT_LT(std::stoi(value), static_cast<int>(rig.board->emojiSpriteArray.size()));
          }
        }
    }
  }
}

TEST(Board, TilesSitOnTheGridAndTheBackgroundFitsTheBoard) {
  GameScreenRig rig;
  rig.words["ANIMALS"] = kAnimals;
  // Columns and rows differ, so code that swaps the two cannot pass by symmetry.
  ASSERT_TRUE(rig.SetWordPuzzle(11, 12, 9));
  const auto& board = *rig.board;
  const auto& first = board.tileMap.front().front()->transform();
  const auto& last = board.tileMap.back().back()->transform();
  // Tiles are centred on the container's origin. With tile size s, 11 columns span 11s, so column
  // 0 sits at 0.5s - 5.5s = -5s and column 10 at +5s. Vertically, 12 rows run from +5.5s down to
  // -5.5s.
  EXPECT_FLOAT_EQ(first.localPosition.x, board.tileHalfSize - board.tilesHalfWidth);
  EXPECT_FLOAT_EQ(first.localPosition.y, board.tilesHalfHeight - board.tileHalfSize);  // row 0 on top
  EXPECT_NEAR(last.localPosition.x, board.tilesHalfWidth - board.tileHalfSize, 1e-4);
  EXPECT_NEAR(last.localPosition.y, board.tileHalfSize - board.tilesHalfHeight, 1e-4);
  EXPECT_FLOAT_EQ(first.localScale.x, board.tileScale);
  EXPECT_EQ(board.tilesContainer->childCount(), 11 * 12);
  // The background is 4 % larger than the tiles, and touches hit all of it.
  EXPECT_NEAR(board.backgroundBC->size.x, board.tilesWidth * 1.04f, 1e-4);
  EXPECT_NEAR(board.backgroundSR->size.y, board.tilesHeight * 1.04f, 1e-4);
  // halfHeight includes the background's margin; it is not half of the tiles' height.
  EXPECT_FLOAT_EQ(board.halfHeight, board.backgroundSR->size.y / 2);
  // The tile shows its letter in black.
  const auto* tile = dynamic_cast<GameScreen::BoardTileLetter*>(board.tileMap[3][4]);
  ASSERT_NE(tile, nullptr);
  ASSERT_NE(tile->letterText, nullptr);
  EXPECT_EQ(tile->letterText->text, tile->valueString);
  EXPECT_EQ(tile->letterText->color, Core::Constants::BOARD_TILE_COLOR_NOT_SELECTED);
  EXPECT_EQ(tile->col, 4);
  EXPECT_EQ(tile->row, 3);
}

TEST(Board, SameRandomSequenceGivesSameGridBankOrderAndFiller) {
  // The rig dies when the lambda returns, so the results are handed back as values. EXPECT is used
  // because gtest's ASSERT macros only work in functions returning void.
  auto build = [](uint64_t seed, CategoryItemType type) {
    GameScreenRig rig(seed);
    rig.words["ANIMALS"] = kAnimals;
    EXPECT_TRUE(type == CategoryItemType::WORDS ? rig.SetWordPuzzle(11, 11, 10) : rig.SetEmojiPuzzle(5, 5, 8));
    std::vector<std::string> emojiOrder;
    for (const auto& sprite : rig.board->emojiSpriteArray) {
      // Each picture is recorded as its position in the rig's own list, which makes the orders
      // from two separate rigs comparable.
      for (size_t i = 0; i < rig.emojiSprites.size(); ++i)
        if (rig.emojiSprites[i] == sprite) emojiOrder.push_back(std::to_string(i));
    }
    return std::make_tuple(rig.TileValues(), rig.bank->GetItemListStrings(), rig.bags.Bag("ANIMALS", "en"),
                           emojiOrder, rig.board->lines->selectionLineColorIndex);
  };
  for (auto type : {CategoryItemType::WORDS, CategoryItemType::EMOJIS}) {
    EXPECT_EQ(build(42, type), build(42, type));
    // Only the grids must differ between seeds. Smaller results, such as the line colour index,
    // could coincide by chance.
    EXPECT_NE(std::get<0>(build(42, type)), std::get<0>(build(43, type)));
  }
}

TEST(Board, MissingWordListOrPicturesAbandonsTheSetUp) {
  struct Case {
    const char* name;
    CategoryItemType type;
    std::optional<std::string> wordsKey;
    bool withPictures;
  };
  const Case cases[] = {
      {"word list not in the content", CategoryItemType::WORDS, "NO_SUCH_LIST", true},
      {"word category without a list key", CategoryItemType::WORDS, std::nullopt, true},
      {"emoji category without pictures", CategoryItemType::EMOJIS, std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameScreenRig rig;
    rig.words["ANIMALS"] = kAnimals;
    if (!c.withPictures) rig.emojiSprites.clear();
    const auto category = Tests::MakeCategory("broken", c.type, c.wordsKey);
    // The screen holds a plain pointer to this local category, which must therefore outlive the
    // Set call. The pointer is moved to the rig's own category before the pass ends.
    rig.gameScreen->categoryDef = &category;
    EXPECT_FALSE(rig.gameScreen->Set(11, 11, 9, false, 0, 0));
    rig.Frame();
    EXPECT_TRUE(rig.board->tileMap.empty());
    EXPECT_EQ(rig.board->tilesContainer->childCount(), 0);
    EXPECT_EQ(rig.bank->GetItemCount(), 0);
    EXPECT_EQ(rig.bank->backgroundContainer->childCount(), 0);
    // The screen is usable again: a sound category builds.
    rig.gameScreen->categoryDef = &rig.wordCategory;
    EXPECT_TRUE(rig.gameScreen->Set(11, 11, 9, false, 0, 0));
  }
}

TEST(Board, EmptyWordListGivesAFilledBoardWithoutWords) {
  GameScreenRig rig;
  // A list that is present but empty is not an error: the set-up succeeds, unlike with a missing
  // list, and filler has to cover the whole grid.
  rig.words["ANIMALS"] = {};
  ASSERT_TRUE(rig.SetWordPuzzle(11, 11, 9));
  EXPECT_EQ(rig.bank->GetItemCount(), 0);
  for (const auto& row : rig.TileValues())
    for (const auto& value : row) EXPECT_NE(value, "+");
}

TEST(Board, BingoLetterMarksEveryTileShowingItOnlyWhenABankWordHasIt) {
  // The bingo card's choice is stood in for by a letter set on the empty board.
  struct Case {
    const char* name;
    std::vector<std::string> words;
    bool expectBingoWord;
  };
  const Case cases[] = {
      {"a word carries the letter", {"DOG", "CAT", "ZEBRA", "OWL", "EMU"}, true},
      {"no word carries the letter", {"DOG", "CAT", "OWL", "EMU"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameScreenRig rig(7);
    rig.words["ANIMALS"] = c.words;
    // The letter must be in place before the set-up, which decides whether it stays: with no
    // matching bank word it is reset to empty.
    rig.board->bingoLetter = "Z";
    ASSERT_TRUE(rig.SetWordPuzzle(11, 11, 3));
    EXPECT_EQ(rig.board->isBingoWordExists, c.expectBingoWord);
    EXPECT_EQ(rig.board->bingoLetter.has_value(), c.expectBingoWord);
    // Filler can show a Z even when no word has one. Those tiles are counted here but must stay
    // unmarked, so the expected number of marks is then 0 whatever this count is.
    size_t tilesWithZ = 0;
    for (const auto& row : rig.board->tileMap)
      for (auto* tile : row) {
        auto* letterTile = dynamic_cast<GameScreen::BoardTileLetter*>(tile);
        const bool isZ = letterTile->valueString == "Z";
        tilesWithZ += isZ;
        EXPECT_EQ(letterTile->isUseSelectedColorForNot, isZ && c.expectBingoWord);
        if (isZ && c.expectBingoWord) {
          EXPECT_EQ(letterTile->letterText->color, Core::Constants::BOARD_TILE_COLOR_SELECTED);
        }
      }
    const size_t expectedMarks = c.expectBingoWord ? tilesWithZ : 0;
    EXPECT_EQ(rig.board->bingoTileList.size(), expectedMarks);
    // This has to be an ASSERT, because the first mark is fetched by index below.
    ASSERT_EQ(rig.board->bingoMarksContainer->childCount(), static_cast<int>(expectedMarks));
    if (c.expectBingoWord) {
      // ZEBRA is third in the list and only three of five words are requested, so its place at the
      // front comes from the bingo letter and not from list order.
      EXPECT_EQ(rig.bank->itemList.front()->valueString, "ZEBRA");  // the first word carries it
      const auto& mark = rig.board->bingoMarksContainer->GetChild(0)->transform();
      EXPECT_EQ(mark.localPosition, rig.board->bingoTileList[0]->transform().localPosition);
      // Marks scale with the tiles: at a tile scale of 0.8 a mark would be 1.2.
      EXPECT_FLOAT_EQ(mark.localScale.x, 1.5f * rig.board->tileScale);
    }
  }
}

TEST(Board, LateAppearanceWordsWaitForLevelSixteenOfAnimalsInProgression) {
  struct Case {
    const char* name;
    GameMode mode;
    const char* wordsKey;
    int animalsLevel;
    bool expectLateWords;
  };
  // Levels 15 and 16 fix both sides of the threshold. The last two cases stay at level 1 and still
  // expect late words, so the limit needs both progression mode and the ANIMALS list.
  const Case cases[] = {
      {"progression, animals level 15", GameMode::PROGRESSION, "ANIMALS", 15, false},
      {"progression, animals level 16", GameMode::PROGRESSION, "ANIMALS", 16, true},
      {"infinite mode", GameMode::INFINITE, "ANIMALS", 1, true},
      {"another list", GameMode::PROGRESSION, "PETS", 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameScreenRig rig(3);
    // Half of the list are late words; ten words asked for from twenty.
    rig.words[c.wordsKey] = {"PACK", "POD", "HERD", "FOAL", "COLT", "FILLY", "BULL", "KINE", "TOM", "SOW",
                             "DOG",  "CAT", "OWL",  "EMU",  "YAK",  "APE",   "ELK",  "GNU",  "RAM", "EEL"};
    rig.progressionLevels["animals"] = c.animalsLevel;
    rig.wordCategory.wordsKey = c.wordsKey;
    rig.gameScreen->mode = c.mode;
    ASSERT_TRUE(rig.SetWordPuzzle(11, 11, 10));
    // When late words are held back, exactly ten remain for ten places, so each of them must fit.
    // Otherwise ten are drawn from twenty, and the fixed seed keeps that draw repeatable.
    ASSERT_EQ(rig.bank->GetItemCount(), 10);
    int late = 0;
    for (const auto& value : rig.bank->GetItemListStrings())
      for (auto word : Core::Constants::ANIMALS_LATE_APPEARANCE_WORDS_ARRAY) late += value == word;
    if (c.expectLateWords) {
      EXPECT_GT(late, 0);
    } else {
      EXPECT_EQ(late, 0);
    }
  }
}

TEST(Board, ClearRemovesThePuzzle) {
  GameScreenRig rig;
  rig.words["ANIMALS"] = kAnimals;
  rig.board->bingoLetter = "A";
  ASSERT_TRUE(rig.SetWordPuzzle(11, 11, 9));
  // Makes sure there are marks to remove; otherwise the check for an empty marks container would
  // prove nothing.
  ASSERT_FALSE(rig.board->bingoTileList.empty());
  rig.board->Clear();
  rig.bank->Clear();
  rig.Frame();
  EXPECT_EQ(rig.board->tilesContainer->childCount(), 0);
  EXPECT_EQ(rig.board->bingoMarksContainer->childCount(), 0);
  EXPECT_EQ(rig.bank->itemsContainer->childCount(), 0);
  EXPECT_TRUE(rig.board->tileMap.empty());
  EXPECT_FALSE(rig.board->bingoLetter);
  EXPECT_FALSE(rig.board->isBingoWordExists);
  EXPECT_EQ(rig.board->totalCols, 0);
  EXPECT_EQ(rig.board->backgroundSR->size, (Platform::Vec2{1.02f, 1.02f}));
  EXPECT_EQ(rig.board->backgroundBC->size, (Platform::Vec2{1.02f, 1.02f}));
  // A new puzzle builds on the cleared board.
  ASSERT_TRUE(rig.SetEmojiPuzzle(5, 5, 6));
  EXPECT_EQ(rig.board->tilesContainer->childCount(), 25);
  EXPECT_EQ(rig.board->selectionDelimiter, "-");
  EXPECT_EQ(rig.bank->backgroundContainer->childCount(), 4);  // the emoji plates
}

TEST(Board, LaterPuzzlesReuseTheTilesOfEarlierOnesAsIfNew) {
  GameScreenRig rig;
  rig.words["ANIMALS"] = kAnimals;
  ASSERT_TRUE(rig.SetWordPuzzle(11, 11, 9));
  // The addresses serve only as identities, to recognise the same tile objects on the next board.
  std::set<GameScreen::BoardTile*> first;
  for (const auto& row : rig.board->tileMap)
    for (auto* tile : row) {
      first.insert(tile);
      tile->SetIsSelected(true, true);  // as found words leave them
    }
  // Together with the selection above, this gives the tiles a used state before they are put away,
  // so anything not reset on reuse can show up in the checks below.
  rig.board->OnUpdateIsDarkMode(true);
  rig.board->Clear();
  rig.bank->Clear();
  rig.Frame();
  // Put away, the tiles are out of every look-up.
  EXPECT_EQ(rig.board->tilesContainer->childCount(), 0);
  EXPECT_EQ(rig.scene.Find("BoardTileLetter", true), nullptr);
  EXPECT_EQ(rig.scene.FindComponent<GameScreen::BoardTileLetter>(), nullptr);

  // A larger board takes all of them back and makes the rest; the container holds them row by row.
  ASSERT_TRUE(rig.SetWordPuzzle(15, 15, 12));
  size_t reused = 0;
  std::vector<Platform::GameObject*> rowOrder;
  for (size_t r = 0; r < rig.board->tileMap.size(); ++r)
    for (size_t c = 0; c < rig.board->tileMap[r].size(); ++c) {
      auto* tile = dynamic_cast<GameScreen::BoardTileLetter*>(rig.board->tileMap[r][c]);
      ASSERT_NE(tile, nullptr);
      reused += first.count(tile);
      rowOrder.push_back(&tile->gameObject());
      EXPECT_EQ(tile->col, static_cast<int>(c));
      EXPECT_EQ(tile->row, static_cast<int>(r));
      EXPECT_FALSE(tile->isSelected);
      EXPECT_FALSE(tile->isSelectedPermanent);
      EXPECT_EQ(tile->letterText->text, tile->valueString);
      EXPECT_EQ(tile->letterText->color, Core::Constants::BOARD_TILE_COLOR_NOT_SELECTED);
      EXPECT_TRUE(tile->gameObject().activeInHierarchy());
      const auto& t = tile->transform();
      EXPECT_FLOAT_EQ(t.localScale.x, rig.board->tileScale);
      // With tile size s on 15 columns, column 0 is at 0.5s - 7.5s = -7s and column 14 at +7s.
      // Reused tiles come from an 11-column layout, so a position left over from it would be
      // caught.
      EXPECT_FLOAT_EQ(t.localPosition.x,
                      rig.board->tileHalfSize - rig.board->tilesHalfWidth + static_cast<float>(c) * rig.board->tileSize);
      EXPECT_FLOAT_EQ(t.localPosition.y,
                      rig.board->tilesHalfHeight - rig.board->tileHalfSize - static_cast<float>(r) * rig.board->tileSize);
    }
  // The 15 x 15 board needs 225 tiles: the 121 from the 11 x 11 board and 104 new ones.
  EXPECT_EQ(reused, 121u);
  // The order of the children must match too, so reused tiles may not simply be followed by the
  // new ones in whatever order they come back.
  EXPECT_EQ(rig.board->tilesContainer->children(), rowOrder);

  // An emoji board leaves the letter tiles put away.
  rig.board->Clear();
  rig.bank->Clear();
  ASSERT_TRUE(rig.SetEmojiPuzzle(5, 5, 6));
  EXPECT_EQ(rig.board->tilesContainer->childCount(), 25);
  EXPECT_EQ(rig.scene.Find("BoardTileLetter", true), nullptr);
}

TEST(Board, TilesPutAwayGoWithTheBoard) {
  GameScreenRig rig;
  rig.words["ANIMALS"] = kAnimals;
  ASSERT_TRUE(rig.SetWordPuzzle(11, 11, 9));
  // The reference is taken before Clear, which empties tileMap. It does not keep the tile alive,
  // and turns false once the object is destroyed.
  Platform::Ref<Platform::GameObject> tile(&rig.board->tileMap[0][0]->gameObject());
  rig.board->Clear();
  rig.Frame();
  // Still valid after Clear and a frame: clearing stores the tile instead of destroying it.
  ASSERT_TRUE(tile);
  // Stored tiles must not outlive the screen, so destroying its object has to take them along by
  // the end of the next frame.
  rig.scene.Destroy(&rig.gameScreen->gameObject());
  rig.Frame();
  EXPECT_FALSE(tile);
}
