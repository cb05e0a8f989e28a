// Touch selection on the puzzle board, as a player drags: touches through the engine's input,
// routed by the game screen, on the virtual clock.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "LivePuzzle.h"
#include "dialogs/DialogsScreenManager.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "platform/scene/BoxCollider2D.h"
#include "retention/RetentionManager.h"
#include "screens/BingoScreenBoardTile.h"
#include "screens/BingoScreenManager.h"
#include "screens/DailyChallengeManager.h"
#include "screens/NavScreenManager.h"
#include "screens/NuLobbyScreenManager.h"
#include "screens/SideMenuManager.h"
#include "services/AdsManager.h"
#include "support/CrashReports.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::Direction;
using Core::Constants::GameMode;
using Core::Constants::ScreenState;
using GameScreen::HiddenReward;
using GameScreen::Tape;
using Platform::Vec2;
using Cells = std::vector<std::pair<int, int>>;
using TapeCall = Tape::Call;
using Kind = Tape::Call::Kind;

// Where a finger goes: a tile's centre, nudged by a share of the tile's size.
struct Point {
  int col, row;
  float nudgeX = 0, nudgeY = 0;
};

Vec2 WorldOf(const LivePuzzle& puzzle, Point p) {
  const float size = puzzle.board->tileSize;
  return puzzle.At(p.col, p.row) + Vec2{p.nudgeX * size, p.nudgeY * size};
}

// The crash reports of the puzzle, without the start's report of the empty promotional document.
std::vector<std::string> CrashMessages(GameHarness& game) {
  return WithoutDynAudReports(game.services().crashReports.recorded);
}

// The build folder's pictures/ (next to the test programs), made when missing.
std::filesystem::path PicturesFolder() {
  const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "pictures";
  std::filesystem::create_directories(folder);
  return folder;
}

TEST(BoardSelection, DragSelectsTheTilesOfItsSnappedDirection) {
  struct Case {
    const char* name;
    int rows;
    Point from, to;
    Cells expected;
  };
  const Case cases[] = {
      {"a diagonal as long as the column distance", 11, {0, 0}, {3, 2}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {"a shallow slope is a row", 11, {0, 0}, {3, 1}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {"a steep slope is the first tile's column", 11, {0, 0}, {1, 3}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
      {"a diagonal stopped at the bottom edge", 11, {1, 9}, {3, 10}, {{1, 9}, {2, 10}}},
      {"a diagonal stopped at the top edge", 11, {8, 1}, {10, 0}, {{8, 1}, {9, 0}}},
      {"a finger resting in the first tile", 11, {4, 4}, {4, 4, 0.3f, -0.35f}, {{4, 4}}},
      {"a press in the background's margin starts at the edge cell", 11, {0, 4, -0.6f, 0}, {3, 4},
       {{0, 4}, {1, 4}, {2, 4}, {3, 4}}},
      {"up", 11, {5, 5}, {5, 2}, {{5, 5}, {5, 4}, {5, 3}, {5, 2}}},
      {"down", 11, {5, 5}, {5, 7}, {{5, 5}, {5, 6}, {5, 7}}},
      {"left", 11, {5, 5}, {3, 5}, {{5, 5}, {4, 5}, {3, 5}}},
      {"right", 11, {5, 5}, {6, 5}, {{5, 5}, {6, 5}}},
      {"up and right", 11, {5, 5}, {7, 3}, {{5, 5}, {6, 4}, {7, 3}}},
      {"up and left", 11, {5, 5}, {3, 3}, {{5, 5}, {4, 4}, {3, 3}}},
      {"down and right", 11, {5, 5}, {6, 6}, {{5, 5}, {6, 6}}},
      {"down and left", 11, {5, 5}, {2, 8}, {{5, 5}, {4, 6}, {3, 7}, {2, 8}}},
  };
  LivePuzzle puzzle;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    puzzle.SetWordPuzzle({{"OWL", 0, 0, Direction::DOWN}}, GameMode::INFINITE, 11, c.rows);
    puzzle.harness().Press(WorldOf(puzzle, c.from));
    puzzle.harness().MoveTo(WorldOf(puzzle, c.to));
    EXPECT_EQ(puzzle.SelectedCells(), c.expected);
    for (const auto& [col, row] : c.expected) EXPECT_TRUE(puzzle.Tile(col, row)->isSelected) << col << "," << row;
    // The tape shows the selected letters while the drag lasts.
    std::string letters;
    for (const auto& [col, row] : c.expected) letters += puzzle.Tile(col, row)->valueString;
    EXPECT_EQ(puzzle.tape->shownText, letters);
    EXPECT_EQ(puzzle.tape->calls.front().kind, Kind::START);

    puzzle.harness().Release(WorldOf(puzzle, c.to));
    EXPECT_FALSE(puzzle.board->isSelectionActive);
    for (const auto& [col, row] : c.expected) EXPECT_FALSE(puzzle.Tile(col, row)->isSelected) << col << "," << row;
    EXPECT_EQ(puzzle.tape->calls.back().kind, Kind::WRONG);
  }
}


TEST(BoardSelection, SecondFingerEndsTheDragAsIfLifted) {
  LivePuzzle puzzle;
  puzzle.SetWordPuzzle({{"CAT", 0, 0, Direction::RIGHT}, {"DOG", 0, 5, Direction::RIGHT}});
  puzzle.Press(0, 0);
  puzzle.MoveTo(2, 0);
  puzzle.Press(6, 6, 1);
  EXPECT_EQ(puzzle.FoundValues(), std::vector<std::string>{"CAT"});
  EXPECT_FALSE(puzzle.board->isSelectionActive);
  // Both fingers moving and lifting start nothing; the next press does.
  puzzle.MoveTo(0, 5);
  puzzle.Release(0, 5);
  puzzle.MoveTo(8, 8, 1);
  puzzle.Release(8, 8, 1);
  EXPECT_FALSE(puzzle.board->isSelectionActive);
  EXPECT_EQ(puzzle.tape->calls.back(), (TapeCall{Kind::CORRECT, "CAT"}));
  puzzle.Drag(0, 5, 2, 5);
  EXPECT_EQ(puzzle.FoundValues(), (std::vector<std::string>{"CAT", "DOG"}));
}

TEST(BoardSelection, ReleaseMatchesTheBankForwardsThenBackwards) {
  struct Case {
    const char* name;
    std::vector<std::pair<Point, Point>> drags;
    bool isHeldAtTimeUp;
    std::vector<int> expectedFound;  // bank items, in the order added
    TapeCall expectedTape;
  };
  // 0 ICE CREAM along row 0, 1 CAT down column 10, 2 ÑANDÚ down-right from (0, 2), 3 ICECREAM
  // leftwards along row 10 (the same value string as 0), 4 DOG, so that no case solves it.
  const std::vector<PlacedWord> words{{"ICE CREAM", 0, 0, Direction::RIGHT},
                                      {"CAT", 10, 0, Direction::DOWN},
                                      {"ÑANDÚ", 0, 2, Direction::DOWN_RIGHT},
                                      {"ICECREAM", 7, 10, Direction::LEFT},
                                      {"DOG", 9, 4, Direction::DOWN}};
  const Case cases[] = {
      {"forwards", {{{10, 0}, {10, 2}}}, false, {1}, {Kind::CORRECT, "CAT"}},
      {"backwards", {{{10, 2}, {10, 0}}}, false, {1}, {Kind::CORRECT, "CAT"}},
      {"backwards, shown in the bank's reading", {{{4, 6}, {0, 2}}}, false, {2}, {Kind::CORRECT, "ÑANDÚ"}},
      {"a found word dragged again", {{{10, 0}, {10, 2}}, {{10, 2}, {10, 0}}}, false, {1}, {Kind::WRONG, ""}},
      {"a drag held at time-up over a whole word", {{{10, 0}, {10, 2}}}, true, {}, {Kind::WRONG, ""}},
      {"a word's first letters only", {{{0, 0}, {3, 0}}}, false, {}, {Kind::WRONG, ""}},
      // The later item would be the bank's first pick; the one dragged over is found.
      {"the earlier of two items with one value string", {{{0, 0}, {7, 0}}}, false, {0}, {Kind::CORRECT, "ICECREAM"}},
      {"the later of them, backwards", {{{0, 10}, {7, 10}}}, false, {3}, {Kind::CORRECT, "ICECREAM"}},
  };
  LivePuzzle puzzle;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto items = puzzle.SetWordPuzzle(words);
    for (const auto& [from, to] : c.drags) {
      puzzle.harness().Press(WorldOf(puzzle, from));
      puzzle.harness().MoveTo(WorldOf(puzzle, to));
      if (c.isHeldAtTimeUp) {
        puzzle.screen->isGameActive = false;  // the clock reached 0
        puzzle.harness().Step();
      }
      puzzle.harness().Release(WorldOf(puzzle, to));
    }
    std::vector<int> found;
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i]->isFound) found.push_back(static_cast<int>(i));
    EXPECT_EQ(found, c.expectedFound);
    EXPECT_EQ(puzzle.tape->calls.back(), c.expectedTape);
    EXPECT_EQ(puzzle.board->itemsFoundCount, static_cast<int>(c.expectedFound.size()));
  }
}

TEST(BoardSelection, BackwardReadingKeepsEachTileWhole) {
  LivePuzzle puzzle;
  puzzle.SetWordPuzzle({{"CAT", 0, 0, Direction::RIGHT}});
  // A tile may hold more than one code point: here N and a combining tilde.
  const std::string tilde = "N\u0303";
  for (const auto& [col, letter] : std::vector<std::pair<int, std::string>>{{4, "A"}, {5, tilde}, {6, "O"}})
    dynamic_cast<GameScreen::BoardTileLetter&>(*puzzle.Tile(col, 4)).Set(letter);
  puzzle.bank->AddWord("A" + tilde + "O", "A" + tilde + "O", 4, 4, 6, 4, Direction::RIGHT);
  puzzle.Drag(6, 4, 4, 4);
  EXPECT_EQ(puzzle.FoundValues(), std::vector<std::string>{"A" + tilde + "O"});
}

TEST(BoardSelection, MatchRelaysThePositionOfTheItemFound) {
  LivePuzzle puzzle;
  // Two items of one value string: the relay names the one dragged over.
  puzzle.SetWordPuzzle({{"ICE CREAM", 0, 0, Direction::RIGHT}, {"DOG", 10, 2, Direction::DOWN},
                        {"ICECREAM", 0, 10, Direction::RIGHT}},
                       GameMode::MULTIPLAYER);
  auto* match = puzzle.main->multiplayerScreenManager;
  const int xp = match->userXP;
  puzzle.Drag(0, 0, 7, 0);
  puzzle.Drag(7, 10, 0, 10);
  EXPECT_EQ(match->userFoundWordIndexes, (std::vector<int>{0, 2}));
  EXPECT_EQ(match->countOfUserFoundWords, 2);
  EXPECT_EQ(match->userXP, xp + 2);
}

TEST(BoardSelection, EmojiSequencesAreEachOthersBackwardReading) {
  LivePuzzle puzzle;
  // Row 0 reads 12-3 rightwards, row 2 reads 3-12; each is a bank item.
  puzzle.SetEmojiPuzzle({{0, 0, 12}, {1, 0, 3}, {0, 2, 3}, {1, 2, 12}},
                        {{"12-3", 0, 0, 1, 0}, {"3-12", 0, 2, 1, 2}});
  // Dragged leftwards, row 0 reads 3-12: the unfound 3-12 is tried first.
  puzzle.Drag(1, 0, 0, 0);
  EXPECT_EQ(puzzle.FoundValues(), std::vector<std::string>{"3-12"});
  EXPECT_EQ(puzzle.tape->calls.back(), (TapeCall{Kind::CORRECT, "3-12"}));
  // Again: no 3-12 is left, and the backward reading 12-3 is.
  puzzle.Drag(1, 0, 0, 0);
  EXPECT_EQ(puzzle.FoundValues(), (std::vector<std::string>{"12-3", "3-12"}));
  EXPECT_EQ(puzzle.tape->calls.back(), (TapeCall{Kind::CORRECT, "12-3"}));
  // Emoji finds are no words for the daily challenges.
  EXPECT_TRUE(puzzle.main->dailyChallengeManager->correctSelections.empty());
}

TEST(BoardSelection, HiddenRewardRollTakesADrawOnlyForABranchReached) {
  struct Case {
    const char* name;
    GameMode mode;
    bool isTutorialActive;
    int64_t startedPuzzles;
    int itemsFound;
    bool isFirstPresentDone;
    int64_t presentFrequency, highlighterFrequency;
    std::vector<float> draws;
    HiddenReward expected;
  };
  const Case cases[] = {
      {"a present", GameMode::INFINITE, false, 5, 2, true, 5, 5, {0.04f}, HiddenReward::PRESENT},
      {"no present, a highlighter", GameMode::PROGRESSION, false, 5, 2, true, 5, 5, {0.06f, 0.04f},
       HiddenReward::HIGHLIGHTER},
      {"neither", GameMode::INFINITY_, false, 5, 2, true, 5, 5, {0.06f, 0.06f}, HiddenReward::NONE},
      {"no highlighter before the second puzzle", GameMode::INFINITE, false, 1, 2, true, 5, 100, {0.06f},
       HiddenReward::NONE},
      {"no present in the daily puzzle", GameMode::DAILY_PUZZLE, false, 5, 2, true, 100, 5, {0.04f},
       HiddenReward::HIGHLIGHTER},
      {"nothing in a match", GameMode::MULTIPLAYER, false, 5, 2, true, 100, 100, {}, HiddenReward::NONE},
      {"nothing in the tutorial", GameMode::TEMP_PROGRESSION_UNLOCK, true, 5, 1, false, 100, 100, {},
       HiddenReward::NONE},
      {"the lifetime-first present at frequency 0", GameMode::FREE_HIGHLIGHTERS, false, 2, 1, false, 0, 0, {1.0f},
       HiddenReward::PRESENT},
      {"not on the puzzle's second word", GameMode::INFINITE, false, 2, 2, false, 0, 0, {1.0f, 1.0f},
       HiddenReward::NONE},
      {"not in the first puzzle ever", GameMode::INFINITE, false, 1, 1, false, 0, 0, {1.0f}, HiddenReward::NONE},
      {"never again once one was revealed", GameMode::INFINITE, false, 2, 1, true, 0, 0, {1.0f, 1.0f},
       HiddenReward::NONE},
      {"a frequency of 100 always reveals", GameMode::DAILY_PUZZLE, false, 2, 3, true, 0, 100, {1.0f},
       HiddenReward::HIGHLIGHTER},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Platform::ScriptedRandom random;
    for (float draw : c.draws) random.Float(draw);
    GameScreen::HiddenRewardOdds odds;
    odds.mode = c.mode;
    odds.isTutorialActive = c.isTutorialActive;
    odds.startedPuzzlesCount = c.startedPuzzles;
    odds.itemsFoundCount = c.itemsFound;
    odds.isFirstPuzzlePresentDone = c.isFirstPresentDone;
    odds.presentFrequency = c.presentFrequency;
    odds.highlighterFrequency = c.highlighterFrequency;
    EXPECT_EQ(GameScreen::RollHiddenReward(odds, random), c.expected);
    EXPECT_EQ(random.drawCount(), static_cast<int>(c.draws.size()));
  }
}

TEST(BoardSelection, FoundPresentIsLoggedAndMarkedBeforeThePraiseIsDrawn) {
  LivePuzzle puzzle;
  auto* retention = puzzle.main->retentionManager;
  retention->IncrementStartedPuzzlesCount();
  retention->IncrementStartedPuzzlesCount();
  retention->SetPresentCount(3);
  ASSERT_FALSE(retention->GetIsFirstPuzzlePresentDone());
  const auto items = puzzle.SetWordPuzzle(
      {{"CAT", 0, 0, Direction::RIGHT}, {"DOG", 0, 2, Direction::RIGHT}, {"OWL", 0, 4, Direction::RIGHT}});
  auto* cheers = puzzle.screen->cheers;
  {
    // The first word of the puzzle: the present draw misses, the lifetime-first present is
    // revealed all the same, no highlighter is drawn, then the praise's draw.
    LivePuzzle::ScriptedDraws script(puzzle);
    script.random.Float(0.9f).Float(0.5f);
    puzzle.Drag(0, 0, 2, 0);
    EXPECT_EQ(script.random.Remaining(), 0u);
  }
  ASSERT_TRUE(items[0]->isFound);
  const auto& events = puzzle.game.services().analytics.recorded;
  ASSERT_EQ(puzzle.game.CountEvents("presents_found"), 1);
  const auto found = std::find_if(events.begin(), events.end(), [](const auto& e) { return e.name == "presents_found"; });
  EXPECT_EQ(found->parameters,
            (std::vector<Platform::AnalyticsParameter>{{"present_balance", Platform::AnalyticsValue(int64_t{4})}}));
  EXPECT_TRUE(retention->GetIsFirstPuzzlePresentDone());
  EXPECT_EQ(retention->GetPresentCount(), 3);  // credited only when it reaches its button
  EXPECT_EQ(cheers->cheerCount, 0);
  {
    // The second: present and highlighter both drawn and missed; the praise is drawn and shown,
    // with its picture drawn last.
    LivePuzzle::ScriptedDraws script(puzzle);
    script.random.Float(0.9f).Float(0.9f).Float(0.05f).Int(2);
    puzzle.Drag(2, 2, 0, 2);
    EXPECT_EQ(script.random.Remaining(), 0u);
  }
  EXPECT_EQ(puzzle.game.CountEvents("presents_found"), 1);
  EXPECT_EQ(cheers->correctSelectionCount, 2);
  EXPECT_EQ(cheers->cheerCount, 1);
  EXPECT_EQ(puzzle.CountPlayed("cheer"), 1);
  EXPECT_TRUE(CrashMessages(puzzle.game).empty());

  // A present for a word whose end lies off the grid (a broken bank) rises from the origin,
  // with a crash report.
  puzzle.bank->AddWord("OWL", "OWL", 0, 4, 2, 11, Direction::DOWN_RIGHT);
  items[2]->SetAsFound();
  {
    LivePuzzle::ScriptedDraws script(puzzle);
    script.random.Float(0.01f).Float(0.5f);
    puzzle.Drag(0, 4, 2, 4);
  }
  EXPECT_EQ(puzzle.game.CountEvents("presents_found"), 2);
  EXPECT_EQ(CrashMessages(puzzle.game),
            std::vector<std::string>{"caught Board.GetPopupRewardPos error - one of tileMap indexes invalid - col: 2, "
                                     "row: 11, maxRow: 10, maxCol: 10"});
}

TEST(BoardSelection, HapticTickFollowsTheShareOfTheWordTheDragSetOutOn) {
  struct Case {
    const char* name;
    int wordLength;
    int fromCol, toCol;  // along the word's row
    int expectedTicks;
  };
  const Case cases[] = {
      {"2 of 8 cells", 8, 0, 1, 1},
      {"2 of 9 cells", 9, 0, 1, 0},
      {"3 of 9 cells", 9, 0, 2, 1},
      {"2 of 8 from the word's end", 8, 7, 6, 1},
      {"2 of 9 from the word's end", 9, 8, 7, 0},
      {"from the word's middle", 8, 3, 5, 0},
  };
  LivePuzzle puzzle;
  auto& played = puzzle.harness().haptics().played;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    puzzle.SetWordPuzzle({{std::string("ABCDEFGHI").substr(0, static_cast<size_t>(c.wordLength)), 0, 0,
                           Direction::RIGHT}});
    puzzle.harness().StepSeconds(0.1);  // past the haptic's shortest interval
    const size_t before = played.size();
    puzzle.Press(c.fromCol, 0);
    puzzle.MoveTo(c.toCol, 0);
    EXPECT_EQ(played.size() - before, static_cast<size_t>(c.expectedTicks));
    puzzle.Release(c.toCol, 0);
  }
}

TEST(BoardSelection, WordTheDragSetOutOnIsKeptWhenItTurnsAway) {
  LivePuzzle puzzle;
  // CARAVANS rightwards and COW downwards share their first cell.
  puzzle.SetWordPuzzle({{"CARAVANS", 0, 0, Direction::RIGHT}, {"COW", 0, 0, Direction::DOWN}});
  auto& played = puzzle.harness().haptics().played;
  auto moveAndCount = [&](int col, int row) {
    puzzle.harness().StepSeconds(0.1);
    const size_t before = played.size();
    puzzle.MoveTo(col, row);
    return played.size() - before;
  };
  puzzle.Press(0, 0);
  EXPECT_EQ(moveAndCount(1, 0), 1u);  // along CARAVANS, 2 of 8
  EXPECT_EQ(moveAndCount(0, 2), 0u);  // the whole of COW, but CARAVANS is the word kept
  EXPECT_EQ(moveAndCount(2, 0), 1u);  // back on CARAVANS, 3 of 8
  puzzle.Release(2, 0);
  // The next drag asks again.
  puzzle.Press(0, 0);
  EXPECT_EQ(moveAndCount(0, 1), 1u);  // 2 of COW's 3
  puzzle.Release(0, 1);
}

TEST(BoardSelection, CorrectFindRunsItsModesChain) {
  struct Case {
    const char* name;
    GameMode mode;
    int tutorialStep;  // -1: no tutorial
    std::vector<float> chestPercs;
    int cheersCalls;
    std::vector<int> relayedIndexes;
    int expectedTutorialStep;
  };
  const Case cases[] = {
      {"an endless puzzle", GameMode::INFINITE, -1, {}, 1, {}, -1},
      {"the daily puzzle fills its chest bar", GameMode::DAILY_PUZZLE, -1, {0.5f}, 1, {}, -1},
      {"a match relays the find and praises nothing", GameMode::MULTIPLAYER, -1, {}, 0, {1}, -1},
      {"the tutorial steps on", GameMode::PROGRESSION, 3, {}, 1, {}, 4},
      {"the tutorial past its finds' steps", GameMode::PROGRESSION, 6, {}, 1, {}, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LivePuzzle puzzle;
    auto* tutorial = puzzle.main->tutorialScreenManager;
    if (c.tutorialStep >= 0) {
      tutorial->isTutorialActive = true;
      tutorial->stepNum = c.tutorialStep;
    }
    const auto items = puzzle.SetWordPuzzle({{"DOG", 0, 4, Direction::RIGHT}, {"CAT", 0, 0, Direction::RIGHT}}, c.mode);
    const size_t ticksBefore = puzzle.harness().haptics().played.size();
    puzzle.Drag(0, 0, 2, 0);
    ASSERT_TRUE(items[1]->isFound);
    EXPECT_EQ(puzzle.screen->chest->percList, c.chestPercs);
    EXPECT_EQ(puzzle.screen->cheers->correctSelectionCount, c.cheersCalls);
    EXPECT_EQ(puzzle.main->multiplayerScreenManager->userFoundWordIndexes, c.relayedIndexes);
    EXPECT_EQ(puzzle.main->multiplayerScreenManager->countOfUserFoundWords, static_cast<int>(c.relayedIndexes.size()));
    // Every word board tells the daily challenges, a match's included.
    EXPECT_EQ(puzzle.main->dailyChallengeManager->correctSelections, std::vector<std::string>{"CAT"});
    EXPECT_EQ(puzzle.game.CountEvents("tutorial_word_1"), c.tutorialStep >= 0 ? 1 : 0);
    if (c.tutorialStep >= 0) {
      EXPECT_EQ(tutorial->stepNum, c.expectedTutorialStep);
    }
    EXPECT_EQ(puzzle.CountPlayed("selectionCorrect"), 1);
    EXPECT_GE(puzzle.harness().haptics().played.size(), ticksBefore + 1);
    EXPECT_TRUE(puzzle.screen->isGameActive);  // a word is left
    EXPECT_TRUE(puzzle.Tile(0, 0)->isSelectedPermanent && puzzle.Tile(2, 0)->isSelectedPermanent);
  }
}

TEST(BoardSelection, LastWordEndsThePuzzleOnce) {
  LivePuzzle puzzle;
  puzzle.SetWordPuzzle({{"CAT", 0, 0, Direction::RIGHT}, {"DOG", 0, 2, Direction::RIGHT}});
  puzzle.Drag(0, 0, 2, 0);
  EXPECT_EQ(puzzle.screen->allItemsFoundCount, 0);
  puzzle.Drag(2, 2, 0, 2);
  EXPECT_EQ(puzzle.screen->allItemsFoundCount, 1);
  EXPECT_FALSE(puzzle.screen->isGameActive);
  EXPECT_TRUE(puzzle.screen->isPuzzleCompleted);
  // The finished puzzle takes no more touches.
  const size_t tapeCalls = puzzle.tape->calls.size();
  puzzle.Drag(0, 4, 3, 4);
  EXPECT_EQ(puzzle.tape->calls.size(), tapeCalls);
}

// A puzzle whose bingo letter Q lies in QUAIL and in a stray tile, as the card asks for it; the
// card's first "animals" cell is the one the letter earns.
void GiveBingoLetter(LivePuzzle& puzzle, int strayCol, int strayRow) {
  auto& board = *puzzle.board;
  ASSERT_TRUE(puzzle.main->bingoScreenManager->GetLetter("animals", 0));
  dynamic_cast<GameScreen::BoardTileLetter&>(*puzzle.Tile(strayCol, strayRow)).Set("Q");
  board.bingoLetter = "Q";
  board.isBingoWordExists = true;
  for (const auto& row : board.tileMap)
    for (auto* tile : row)
      if (tile->valueString == "Q") {
        auto* letter = dynamic_cast<GameScreen::BoardTileLetter*>(tile);
        letter->SetIsUseSelectedColorForNot(true);
        board.bingoTileList.push_back(letter);
        board.bingoMarkList.push_back(board.bingoMarkTemplate(board.bingoMarksContainer));
      }
}

TEST(BoardSelection, BingoLetterIsFoundOnceWithItsWord) {
  LivePuzzle puzzle;
  puzzle.SetWordPuzzle({{"QUAIL", 0, 0, Direction::RIGHT}, {"SQUID", 0, 2, Direction::RIGHT},
                        {"DOG", 0, 4, Direction::RIGHT}});
  GiveBingoLetter(puzzle, 8, 8);
  ASSERT_EQ(puzzle.board->bingoTileList.size(), 3u);
  auto* stray = dynamic_cast<GameScreen::BoardTileLetter*>(puzzle.Tile(8, 8));
  auto* bingo = puzzle.main->bingoScreenManager;
  auto* cheers = puzzle.screen->cheers;

  auto* cell = bingo->selectedTile;
  puzzle.Drag(0, 0, 4, 0);
  EXPECT_TRUE(cell->isEarned);
  EXPECT_EQ(bingo->selectedTile, nullptr);
  EXPECT_FALSE(puzzle.board->bingoLetter);
  EXPECT_TRUE(puzzle.board->bingoTileList.empty());
  EXPECT_FALSE(stray->isUseSelectedColorForNot);
  puzzle.harness().Step();
  EXPECT_EQ(puzzle.board->bingoMarksContainer->childCount(), 0);
  EXPECT_EQ(puzzle.game.CountEvents("bingo_letter_found"), 1);
  const auto& events = puzzle.game.services().analytics.recorded;
  const auto found =
      std::find_if(events.begin(), events.end(), [](const auto& e) { return e.name == "bingo_letter_found"; });
  EXPECT_EQ(found->parameters,
            (std::vector<Platform::AnalyticsParameter>{{"category_name", Platform::AnalyticsValue("animals")}}));
  EXPECT_EQ(cheers->bingoSelectionCount, 1);
  EXPECT_EQ(cheers->correctSelectionCount, 0);  // the bingo praise instead of the common one

  // The puzzle gave its letter: another word with a Q is an ordinary find.
  puzzle.Drag(0, 2, 4, 2);
  int earned = 0;
  for (const auto& row : bingo->tileMap)
    for (const auto* tile : row) earned += tile->isEarned ? 1 : 0;
  EXPECT_EQ(earned, 2);  // the free centre and the one cell
  EXPECT_EQ(puzzle.game.CountEvents("bingo_letter_found"), 1);
  EXPECT_EQ(cheers->correctSelectionCount, 1);
  EXPECT_EQ(puzzle.game.CountEvents("bingo_completed"), 0);
}

TEST(BoardSelection, BingoCardCompletedByTheLastWordOpensItsChestsInsteadOfTheWin) {
  LivePuzzle puzzle;
  puzzle.SetWordPuzzle({{"DOG", 0, 4, Direction::RIGHT}, {"QUAIL", 0, 0, Direction::RIGHT}});
  GiveBingoLetter(puzzle, 8, 8);
  // The card has its bingo already: the letter's cell adds a chest to open.
  puzzle.main->retentionManager->SetIsBingo(puzzle.main->retentionManager->GetLangCode(), true);
  puzzle.Drag(0, 4, 2, 4);
  puzzle.Drag(0, 0, 4, 0);
  EXPECT_TRUE(puzzle.bank->CheckIfAllItemsFound());
  EXPECT_EQ(puzzle.game.CountEvents("bingo_letter_found"), 1);
  EXPECT_EQ(puzzle.game.CountEvents("bingo_completed"), 1);
  EXPECT_EQ(puzzle.screen->bingoChestsReadyToOpenCount, 1);
  EXPECT_EQ(puzzle.screen->allItemsFoundCount, 0);  // the chests' flow checks for the win itself
  EXPECT_EQ(puzzle.screen->cheers->bingoSelectionCount, 0);
}

TEST(BoardSelection, OpponentFindMarksExactlyTheWordNamed) {
  struct Case {
    const char* name;
    int wordIndex;
    bool isRobot;
    std::vector<int> scriptedStart;  // the robot's random start, when it draws one
    std::vector<int> expectedFound;
    std::vector<std::string> expectedCrashes;
  };
  // 0 ICE CREAM and 2 ICECREAM share a value string; 1 DOG.
  const Case cases[] = {
      {"the robot's any word", -1, true, {1}, {1}, {}},
      {"the other player's index", 0, false, {}, {0}, {}},
      {"the other player's -1", -1, false, {}, {},
       {"caught error - OnOpponentFoundWord invalid index - wordIndex: -1, itemList count: 3"}},
      {"an index outside the bank", 3, false, {}, {},
       {"caught error - OnOpponentFoundWord invalid index - wordIndex: 3, itemList count: 3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LivePuzzle puzzle;
    const auto items = puzzle.SetWordPuzzle({{"ICE CREAM", 0, 0, Direction::RIGHT},
                                             {"DOG", 10, 2, Direction::DOWN},
                                             {"ICECREAM", 0, 10, Direction::RIGHT}},
                                            GameMode::MULTIPLAYER);
    {
      LivePuzzle::ScriptedDraws script(puzzle);  // and no other draw: an opponent's find rolls no reward
      for (int start : c.scriptedStart) script.random.Int(start);
      puzzle.screen->OnOpponentFoundWord(c.wordIndex, c.isRobot);
      EXPECT_EQ(script.random.Remaining(), 0u);
    }
    std::vector<int> found;
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i]->isFound) found.push_back(static_cast<int>(i));
    EXPECT_EQ(found, c.expectedFound);
    EXPECT_EQ(CrashMessages(puzzle.game), c.expectedCrashes);
    for (int i : c.expectedFound) {
      const auto* item = items[static_cast<size_t>(i)];
      EXPECT_TRUE(puzzle.Tile(item->startCol, item->startRow)->isSelectedPermanent);
      EXPECT_TRUE(puzzle.Tile(item->endCol, item->endRow)->isSelectedPermanent);
    }
    EXPECT_EQ(puzzle.CountPlayed("selectionCorrectOpponent"), static_cast<int>(c.expectedFound.size()));
    // Neither the player's count nor the tape hears of it.
    EXPECT_EQ(puzzle.board->itemsFoundCount, 0);
    EXPECT_TRUE(puzzle.tape->calls.empty());
    EXPECT_TRUE(puzzle.main->multiplayerScreenManager->userFoundWordIndexes.empty());
  }
}

TEST(BoardSelection, OpponentFindOfAWordAlreadyFoundOrOffTheBoardMarksNothing) {
  LivePuzzle puzzle;
  const auto items = puzzle.SetWordPuzzle({{"ICE CREAM", 0, 0, Direction::RIGHT}, {"DOG", 10, 2, Direction::DOWN},
                                           {"ICECREAM", 0, 10, Direction::RIGHT}},
                                          GameMode::MULTIPLAYER);
  puzzle.Drag(0, 0, 7, 0);
  ASSERT_TRUE(items[0]->isFound);
  // The word named is found already: its namesake stays unfound.
  puzzle.screen->OnOpponentFoundWord(0, false);
  EXPECT_FALSE(items[2]->isFound);
  EXPECT_EQ(puzzle.CountPlayed("selectionCorrectOpponent"), 0);
  EXPECT_TRUE(CrashMessages(puzzle.game).empty());

  // A word whose cells lie off the grid is reported after the bank marked it.
  puzzle.bank->AddWord("EMU", "EMU", 9, 9, 11, 9, Direction::RIGHT);
  puzzle.screen->OnOpponentFoundWord(3, false);
  EXPECT_EQ(CrashMessages(puzzle.game),
            std::vector<std::string>{"caught Board.OnOpponentFoundWord error - one of tileMap indexes invalid - "
                                     "maxRow: 10, maxCol: 10, startCol: 9, startRow: 9, endCol: 11, endRow: 9"});
  EXPECT_FALSE(puzzle.Tile(9, 9)->isSelectedPermanent);

  // The robot's step after the board was cleared, the bank not yet.
  puzzle.board->Clear();
  {
    LivePuzzle::ScriptedDraws script(puzzle);
    script.random.Int(1);
    puzzle.screen->OnOpponentFoundWord(-1, true);
  }
  EXPECT_TRUE(items[1]->isFound);
  EXPECT_EQ(CrashMessages(puzzle.game).back(),
            "caught OnOpponentFoundWord error - tileMap count is off - tileMap.Count: 0, tileMap[0].Count: 0");
  EXPECT_EQ(puzzle.CountPlayed("selectionCorrectOpponent"), 0);
}

TEST(BoardSelection, OpponentsLastWordEndsTheDragTheyHeld) {
  LivePuzzle puzzle;
  const auto items =
      puzzle.SetWordPuzzle({{"CAT", 0, 0, Direction::RIGHT}, {"DOG", 0, 2, Direction::RIGHT}}, GameMode::MULTIPLAYER);
  puzzle.Drag(0, 0, 2, 0);
  puzzle.Press(0, 5);
  puzzle.MoveTo(3, 5);
  puzzle.screen->OnOpponentFoundWord(1, false);  // the last word: the match is over
  EXPECT_EQ(puzzle.screen->allItemsFoundCount, 1);
  EXPECT_TRUE(puzzle.board->isSelectionActive);  // left alone by the find itself
  puzzle.harness().Step();
  EXPECT_FALSE(puzzle.board->isSelectionActive);
  EXPECT_EQ(puzzle.tape->calls.back(), (TapeCall{Kind::WRONG, ""}));
  EXPECT_FALSE(puzzle.Tile(3, 5)->isSelected);
  EXPECT_EQ(puzzle.main->multiplayerScreenManager->userFoundWordIndexes, std::vector<int>{0});
  EXPECT_TRUE(items[1]->isFound);
  puzzle.Release(3, 5);
}

TEST(BoardSelection, DragEndsAsAtTimeUpWhenThePuzzleStopsBeingLive) {
  struct Case {
    const char* name;
    void (*pause)(LivePuzzle&);
    void (*resume)(LivePuzzle&);
  };
  const Case cases[] = {
      {"a dialog", [](LivePuzzle& p) { p.main->dialogsScreenManager->isShowing = true; },
       [](LivePuzzle& p) { p.main->dialogsScreenManager->isShowing = false; }},
      {"the side menu", [](LivePuzzle& p) { p.main->navScreenManager->sideMenuManager->isShown = true; },
       [](LivePuzzle& p) { p.main->navScreenManager->sideMenuManager->isShown = false; }},
      {"the bingo card over the game", [](LivePuzzle& p) { p.main->navScreenManager->SetScreenState(ScreenState::BINGO); },
       [](LivePuzzle& p) { p.main->navScreenManager->SetScreenState(ScreenState::GAME); }},
      {"a rewarded video", [](LivePuzzle& p) { p.main->adsManager->isShowingRewardedAd = true; },
       [](LivePuzzle& p) { p.main->adsManager->isShowingRewardedAd = false; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LivePuzzle puzzle;
    const auto items = puzzle.SetWordPuzzle({{"CAT", 0, 0, Direction::RIGHT}, {"DOG", 0, 2, Direction::RIGHT}});
    // Held over a whole word when the puzzle pauses: nothing is found.
    puzzle.Press(0, 0);
    puzzle.MoveTo(2, 0);
    c.pause(puzzle);
    puzzle.harness().Step();
    EXPECT_FALSE(puzzle.board->isSelectionActive);
    EXPECT_FALSE(puzzle.screen->lastTouchTransform);
    EXPECT_FALSE(items[0]->isFound);
    EXPECT_EQ(puzzle.tape->calls.back(), (TapeCall{Kind::WRONG, ""}));
    // Paused, a press starts nothing.
    puzzle.Release(2, 0);
    puzzle.Press(0, 2);
    EXPECT_FALSE(puzzle.board->isSelectionActive);
    // Live again, the finger still down is ignored until it lifts.
    c.resume(puzzle);
    puzzle.MoveTo(2, 2);
    puzzle.Release(2, 2);
    EXPECT_FALSE(items[1]->isFound);
    EXPECT_EQ(puzzle.tape->calls.size(), 3u);  // the first drag's start, update and end
    // The next press starts a new drag.
    puzzle.Drag(0, 0, 2, 0);
    EXPECT_TRUE(items[0]->isFound);
  }
}

TEST(BoardSelection, ACancelledTouchOrAScreenHiddenMidDragEndsTheDragWithNothingFound) {
  struct Case {
    const char* name;
    void (*interrupt)(LivePuzzle&);
  };
  const Case cases[] = {
      {"the window loses focus",
       [](LivePuzzle& p) {
         SDL_Event e{};
         e.type = SDL_WINDOWEVENT;
         e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
         p.harness().input().HandleEvent(e, 0, 0, {1, 1});
         p.harness().Step();
       }},
      {"the game screen is hidden, the finger lifts, the screen comes back",
       [](LivePuzzle& p) {
         p.screen->SetVisible(false);
         p.Release(2, 0);
         p.screen->SetVisible(true);
         p.harness().Step();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LivePuzzle puzzle;
    const auto items = puzzle.SetWordPuzzle({{"CAT", 0, 0, Direction::RIGHT}, {"DOG", 0, 2, Direction::RIGHT}});
    puzzle.Press(0, 0);
    puzzle.MoveTo(2, 0);
    c.interrupt(puzzle);
    EXPECT_FALSE(puzzle.board->isSelectionActive);
    EXPECT_FALSE(puzzle.Tile(2, 0)->isSelected) << "the line is gone";
    EXPECT_EQ(puzzle.tape->calls.back(), (TapeCall{Kind::WRONG, ""}));
    // A tap far away is a tap of its own, not the end of the old drag.
    puzzle.harness().Tap(puzzle.At(8, 8));
    EXPECT_FALSE(items[0]->isFound);
    EXPECT_EQ(puzzle.FoundValues(), std::vector<std::string>{});
    puzzle.Drag(0, 2, 2, 2);
    EXPECT_TRUE(items[1]->isFound);
  }
}

TEST(BoardSelection, OnlyTheBoardsOwnBackgroundStartsADrag) {
  LivePuzzle puzzle;
  puzzle.SetWordPuzzle({{"CAT", 0, 0, Direction::RIGHT}});
  // Not live yet: the navigation has not made the game active.
  puzzle.screen->isGameActive = false;
  puzzle.Press(0, 0);
  EXPECT_FALSE(puzzle.board->isSelectionActive);
  puzzle.Release(0, 0);
  puzzle.screen->SetGameAsActive();
  // A press beside the board hits nothing.
  puzzle.harness().Press(puzzle.At(10, 10) + Vec2{puzzle.board->tileSize * 3, 0});
  EXPECT_FALSE(puzzle.screen->lastTouchTransform);
  puzzle.harness().Release(puzzle.At(10, 10) + Vec2{puzzle.board->tileSize * 3, 0});
  // The bank has a "Background" too; over the board, a touch on it is no drag.
  auto* other = puzzle.bank->backgroundContainer;
  ASSERT_EQ(other->name, "Background");
  other->AddComponent<Platform::BoxCollider2D>()->size = {100, 100};
  puzzle.Press(0, 0);
  EXPECT_EQ(puzzle.screen->lastTouchTransform.Get(), other);
  EXPECT_FALSE(puzzle.board->isSelectionActive);
  puzzle.MoveTo(2, 0);
  puzzle.Release(2, 0);
  EXPECT_TRUE(puzzle.tape->calls.empty());
  EXPECT_FALSE(puzzle.screen->lastTouchTransform);
}

TEST(BoardSelection, HighlighterShowsOneHintAtATime) {
  LivePuzzle puzzle;
  const auto items = puzzle.SetWordPuzzle({{"CAT", 0, 0, Direction::RIGHT}, {"DOG", 0, 2, Direction::RIGHT}});
  auto& attribution = puzzle.game.services().attribution.events;
  const size_t tracked = attribution.size();
  {
    LivePuzzle::ScriptedDraws script(puzzle);
    script.random.Int(1);
    EXPECT_TRUE(puzzle.board->UseHighlighter());
    EXPECT_FALSE(puzzle.board->UseHighlighter());  // the hint on DOG is still shown; no draw
    EXPECT_EQ(script.random.Remaining(), 0u);
  }
  EXPECT_EQ(puzzle.bank->highlightedItem, items[1]);
  ASSERT_EQ(attribution.size(), tracked + 1);
  EXPECT_EQ(attribution.back().token, "zdoc9i");  // the settings' token of a used hint
  EXPECT_EQ(puzzle.CountPlayed("highlighter"), 1);
  // Found, the word frees the hint.
  puzzle.Drag(0, 2, 2, 2);
  EXPECT_EQ(puzzle.bank->highlightedItem, nullptr);
  EXPECT_TRUE(puzzle.board->UseHighlighter());
  EXPECT_EQ(puzzle.bank->highlightedItem, items[0]);
  // Nothing is shown while the game is not active.
  puzzle.Drag(0, 0, 2, 0);
  EXPECT_FALSE(puzzle.screen->isGameActive);
  EXPECT_FALSE(puzzle.board->UseHighlighter());
  EXPECT_EQ(attribution.size(), tracked + 2);
}

TEST(BoardSelection, TutorialPointerGoesFromTheFirstToTheLastTileOfAnUnfoundWord) {
  LivePuzzle puzzle;
  puzzle.SetWordPuzzle({{"CAT", 0, 0, Direction::RIGHT}, {"DOG", 4, 2, Direction::DOWN}});
  puzzle.Drag(0, 0, 2, 0);
  Vec2 start{1, 1}, end{1, 1};
  {
    LivePuzzle::ScriptedDraws script(puzzle);
    script.random.Int(0);  // from CAT, found, on to DOG
    puzzle.board->FindRandomTutorialItem(start, end);
  }
  EXPECT_EQ(start, puzzle.At(4, 2));
  EXPECT_EQ(end, puzzle.At(4, 4));
  puzzle.screen->isGameActive = false;
  puzzle.board->FindRandomTutorialItem(start, end);
  EXPECT_EQ(start, (Vec2{0, 0}));
  EXPECT_EQ(end, (Vec2{0, 0}));
}

TEST(BoardSelection, PictureOfADragInProgress) {
  LivePuzzle puzzle;
  puzzle.main->nuLobbyScreenManager->SetVisible(false);
  puzzle.SetWordPuzzle({{"ICE CREAM", 1, 1, Direction::RIGHT}, {"ÑANDÚ", 2, 3, Direction::DOWN_RIGHT},
                        {"OWL", 9, 8, Direction::UP}});
  puzzle.Drag(9, 8, 9, 6);
  puzzle.Press(2, 3);
  puzzle.MoveTo(5, 6);
  ASSERT_EQ(puzzle.SelectedCells(), (Cells{{2, 3}, {3, 4}, {4, 5}, {5, 6}}));
  EXPECT_TRUE(puzzle.harness().Screenshot(PicturesFolder() / "gamescreen-drag-in-progress.png"));
  puzzle.Release(5, 6);
}

}  // namespace
}  // namespace Tessarine::Tests
