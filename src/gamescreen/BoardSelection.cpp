// The board's touch selection and word matching, the hint, the opponent's finds and the
// tutorial's pointer positions.
#include <algorithm>
#include <cmath>

#include "content/CategoryDef.h"
#include "core/AudioManager.h"
#include "core/Helper.h"
#include "core/VibrationManager.h"
#include "gamescreen/Bank.h"
#include "gamescreen/Board.h"
#include "gamescreen/Cheers.h"
#include "gamescreen/Chest.h"
#include "gamescreen/GameScreenManager.h"
#include "gamescreen/Popup.h"
#include "gamescreen/ReportError.h"
#include "gamescreen/SceneRandom.h"
#include "gamescreen/Tape.h"
#include "gamescreen/TutorialScreenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "retention/RetentionManager.h"
#include "screens/BingoScreenManager.h"
#include "screens/DailyChallengeManager.h"
#include "services/AdjustManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::GameScreen {

namespace Constants = Core::Constants;
using Constants::Direction;
using Constants::GameMode;
using Platform::Vec2;
using Platform::Vec3;

namespace {

// Turns a finger's drag into a straight run of tiles and matches that run against the bank's
// hidden items. OnStartSelection fixes the first tile, OnUpdateSelection rebuilds the run from it
// on each move, and OnEndSelection asks the bank and ends in EndWrongSelection or
// EndCorrectSelection. These steps share selectedTilesList, firstSelectedTile and
// partiallySelectedItemColRowList, and isSelectionActive makes updates and ends without a start do
// nothing. A correct find also drives the rewards, the bingo letter, the daily challenge and the
// tutorial. Hints and the opponent's finds come through the bank too, but without a drag.
constexpr float kPi = 3.1415927f;
// A drag that covers this share of a hidden word's cells ticks.
constexpr float kHapticShare = 0.25f;
// Finds move the tutorial on while its step number is at most this; later steps are not advanced
// by a find.
constexpr int kLastTutorialStepOfFinds = 5;
// The event name whose attribution token the settings give.
constexpr const char* kHighlighterUsedEvent = "ADJUST_EVENT_HIGHLIGHTER_USED";

// The eight directions by the angle from the first tile, degrees, y growing downwards.
Direction DirectionOfAngle(float angle) {
  // The four straight directions own their boundary angles and the diagonals exclude them, so
  // exactly 22.5 is RIGHT and 22.6 is DOWN_RIGHT. LEFT needs two tests joined by "or" because it
  // straddles the jump from 180 to -180.
  if (angle >= -22.5f && angle <= 22.5f) return Direction::RIGHT;
  if (angle <= -157.5f || angle >= 157.5f) return Direction::LEFT;
  if (angle >= -112.5f && angle <= -67.5f) return Direction::UP;
  if (angle >= 67.5f && angle <= 112.5f) return Direction::DOWN;
  if (angle > -67.5f && angle < -22.5f) return Direction::UP_RIGHT;
  if (angle > -157.5f && angle < -112.5f) return Direction::UP_LEFT;
  if (angle > 22.5f && angle < 67.5f) return Direction::DOWN_RIGHT;
  if (angle > 112.5f && angle < 157.5f) return Direction::DOWN_LEFT;
  return Direction::NONE;  // not a number
}

// Gives -1, 0 or 1: for -4 it computes 0 - 1 = -1. The loops of CollectTiles use it as their step.
int Sign(int value) { return (value > 0) - (value < 0); }

// The zero test keeps the division defined. As CheckHapticTick asks only from two tiles on, the
// share first matters at nine cells: 2/8 = 0.25 ticks, 2/9 does not and 3/9 does.
bool IsHapticShare(size_t selectedCount, size_t wordCellCount) {
  return wordCellCount > 0 &&
         static_cast<float>(selectedCount) / static_cast<float>(wordCellCount) >= kHapticShare;
}

}  // namespace

// Rolls for a present first and for a highlighter only if that gave nothing, so one find yields at
// most one reward. A draw is taken only when its mode and tutorial conditions hold, so changing a
// condition or the order shifts every later draw of the same random source.
HiddenReward RollHiddenReward(const HiddenRewardOdds& odds, Platform::Random& random) {
  if (Core::Helper::CheckIfGameModeAllowsPresents(odds.mode) && !odds.isTutorialActive) {
    const float x = random.Value();
    // Every player meets one present early: on the first find of a puzzle from the second
    // puzzle ever started on, until one has been revealed.
    const bool isLifetimeFirst =
        !odds.isFirstPuzzlePresentDone && odds.startedPuzzlesCount >= 2 && odds.itemsFoundCount == 1;
    // The frequency is a percentage: 20 becomes 0.2, so a draw of 0.15 gives a present and 0.5
    // falls through to the highlighter. The first-present rule wins whatever the draw was.
    if (x <= static_cast<float>(odds.presentFrequency) * 0.01f || isLifetimeFirst) return HiddenReward::PRESENT;
  }
  // Unlike the ordinary present roll, this one also needs a second started puzzle.
  if (odds.mode != GameMode::MULTIPLAYER && !odds.isTutorialActive && odds.startedPuzzlesCount >= 2) {
    const float y = random.Value();
    if (y <= static_cast<float>(odds.highlighterFrequency) * 0.01f) return HiddenReward::HIGHLIGHTER;
  }
  return HiddenReward::NONE;
}

// Undoes the board's own position, rotation and scale, so that touches can be compared with tile
// positions, which are board-local.
Vec3 Board::ConvertWorldToLocalPos(Vec3 worldTouchPos) const { return transform().InverseTransformPoint(worldTouchPos); }

// Maps a board-local point to a cell. The origin is the centre of the tiles and y grows upwards,
// while row 0 is at the top, hence the flipped subtraction for v.
void Board::GetColAndRow(Vec2 localTouchPos, int& col, int& row) const {
  // A point outside the tiles (the background's margin) maps to the nearest edge cell.
  const float u = std::clamp((localTouchPos.x + tilesHalfWidth) / tilesWidth, 0.0f, 1.0f);
  const float v = std::clamp((tilesHalfHeight - localTouchPos.y) / tilesHeight, 0.0f, 1.0f);
  // Rounding up and subtracting one gives a shared edge to the lower index: with 10 columns, u =
  // 0.35 gives 4 - 1 = 3 and u = 0.5 gives 5 - 1 = 4. At u = 0 the result would be -1, which max
  // lifts to 0.
  col = std::max(0, static_cast<int>(std::ceil(u * static_cast<float>(totalCols))) - 1);
  row = std::max(0, static_cast<int>(std::ceil(v * static_cast<float>(totalRows))) - 1);
}

// maxCol and maxRow are the last valid indexes, so both bounds are inclusive.
bool Board::IsCellOnBoard(int col, int row) const { return col >= 0 && col <= maxCol && row >= 0 && row <= maxRow; }

// Checks against the tile map itself rather than maxCol and maxRow, so it also returns null while
// the map is empty or when a row is shorter than expected.
BoardTile* Board::TileAt(int col, int row) const {
  if (row < 0 || row >= static_cast<int>(tileMap.size())) return nullptr;
  const auto& tileRow = tileMap[static_cast<size_t>(row)];
  if (col < 0 || col >= static_cast<int>(tileRow.size())) return nullptr;
  return tileRow[static_cast<size_t>(col)];
}

// Walks from the start cell to the target along one axis. The start cell is left out and the last
// cell is included, so callers put the first tile in front themselves. Cells without a tile are
// skipped.
std::vector<BoardTile*> Board::CollectTiles(int col0, int row0, int col, int row, Axis axis) const {
  std::vector<BoardTile*> tiles;
  auto add = [&](int c, int r) {
    if (BoardTile* tile = TileAt(c, r)) tiles.push_back(tile);
  };
  switch (axis) {
    case Axis::VERTICAL:
      // Only the row is followed: a drag from column 3, row 2 to column 4, row 6 counts as DOWN
      // and collects column 3, rows 3 to 6.
      for (int r = row0; r != row;) {
        r += Sign(row - row0);
        add(col0, r);
      }
      break;
    case Axis::HORIZONTAL:
      for (int c = col0; c != col;) {
        c += Sign(col - col0);
        add(c, row0);
      }
      break;
    case Axis::DIAGONAL: {
      // As long as the column distance, whatever the row distance, and cut at the top or
      // bottom edge.
      const int rowStep = row > row0 ? 1 : -1;
      // From column 2, row 2 to column 5, row 4 this collects (3,3), (4,4) and (5,5), one row
      // beyond the finger. The row test comes before the step, so r never leaves the board.
      for (int c = col0, r = row0; c != col && r + rowStep >= 0 && r + rowStep <= maxRow;) {
        c += Sign(col - col0);
        r += rowStep;
        add(c, r);
      }
      break;
    }
    case Axis::NONE: break;
  }
  return tiles;
}

// Joins the tiles' values with the delimiter between them and none at either end, so a single tile
// gives its bare value.
std::string Board::GetSelectionString(bool isBackwards) const {
  // Backwards is the tiles in reverse order, each value whole: an emoji tile "12" stays 12.
  std::string s;
  const size_t n = selectedTilesList.size();
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) s += selectionDelimiter;
    s += selectedTilesList[isBackwards ? n - 1 - i : i]->valueString;
  }
  return s;
}

void Board::SetAllSelectedTilesIsSelected(bool isSelected, bool isPermanent) {
  for (auto it = selectedTilesList.rbegin(); it != selectedTilesList.rend(); ++it)
    (*it)->SetIsSelected(isSelected, isPermanent);
}

// Begins a drag unless one is running or there is no grid yet. The active flag is set last, once
// the first tile and the run are in place for OnUpdateSelection to rely on.
void Board::OnStartSelection(Vec3 worldTouchPos) {
  if (isSelectionActive || tileMap.empty()) return;
  int col = 0, row = 0;
  GetColAndRow(ConvertWorldToLocalPos(worldTouchPos).xy(), col, row);
  BoardTile* tile = TileAt(col, row);
  if (!tile) return;
  firstSelectedTile = tile;
  lastSelectedTile = tile;
  selectedTilesList = {tile};
  tile->SetIsSelected(true, false);
  if (lines) lines->OnStartSelection(tile->GetPos());
  // The tape takes the line layer's colour after the layer has started its line, so that both show
  // the same one.
  if (tape) tape->OnStartSelection(GetSelectionString(), lines ? lines->selectionLineColor : Platform::Color::White());
  if (audioManager) audioManager->PlaySelectionStart();
  isSelectionActive = true;
}

// Rebuilds the whole run from the fixed first tile on each move instead of extending the old one,
// so a drag can shrink or turn freely.
void Board::OnUpdateSelection(Vec3 worldTouchPos) {
  if (!isSelectionActive) return;
  const Vec2 local = ConvertWorldToLocalPos(worldTouchPos).xy();
  int col = 0, row = 0;
  GetColAndRow(local, col, row);
  const int col0 = firstSelectedTile->col, row0 = firstSelectedTile->row;
  // Cell differences, with rows growing downwards, decide the direction once the finger has left
  // the first tile: 3 columns and 1 row give about 18 degrees, so RIGHT.
  float dx = static_cast<float>(col - col0), dy = static_cast<float>(row - row0);
  if (col == col0 && row == row0) {
    // Inside the first tile the finger's offset from its centre gives the direction.
    const Vec2 tilePos = firstSelectedTile->GetPos();
    dx = local.x - tilePos.x;
    // Subtracted the other way round from dx because local y grows upwards and the angle expects
    // it to grow downwards.
    dy = tilePos.y - local.y;
  }
  const Direction direction = DirectionOfAngle(std::atan2(dy, dx) * 180 / kPi);

  // The old run is unmarked before the list is replaced; afterwards the tiles that dropped out
  // could no longer be reached. Those still in the run are marked again at the end.
  for (auto* tile : selectedTilesList) tile->SetIsSelected(false, false);
  Axis axis = Axis::NONE;
  switch (direction) {
    case Direction::UP:
    case Direction::DOWN: axis = Axis::VERTICAL; break;
    case Direction::LEFT:
    case Direction::RIGHT: axis = Axis::HORIZONTAL; break;
    case Direction::NONE: break;
    // Inside the first tile a diagonal angle has no column distance to walk, so the run stays at
    // that one tile, though the line still receives the direction.
    default: axis = col != col0 ? Axis::DIAGONAL : Axis::NONE; break;
  }
  selectedTilesList = {firstSelectedTile};
  const auto run = CollectTiles(col0, row0, col, row, axis);
  selectedTilesList.insert(selectedTilesList.end(), run.begin(), run.end());

  BoardTile* last = selectedTilesList.back();
  if (lines) lines->OnUpdateSelection(firstSelectedTile->GetPos(), last->GetPos(), direction);
  // Tape, sound and vibration react only when the run's last tile changes, not to each small move
  // within a cell.
  if (last != lastSelectedTile) {
    if (tape) tape->OnUpdateSelection(GetSelectionString());
    if (audioManager) audioManager->PlaySelectionUpdate();
    CheckHapticTick(*last);
  }
  lastSelectedTile = last;
  for (auto* tile : selectedTilesList) tile->SetIsSelected(true, false);
}

// Vibrates while the drag follows a hidden item and covers enough of it. Two tiles are needed
// because the second one tells which item the drag sets out along.
void Board::CheckHapticTick(const BoardTile& last) {
  const size_t n = selectedTilesList.size();
  if (n < 2 || !bank) return;
  if (!partiallySelectedItemColRowList) {
    // The word the drag set out along is kept until the drag ends, even when it turns away.
    const BoardTile& second = *selectedTilesList[1];
    partiallySelectedItemColRowList =
        bank->FindPartiallySelectedItem(firstSelectedTile->col, firstSelectedTile->row, second.col, second.row);
    if (!partiallySelectedItemColRowList) return;
  } else {
    const auto& cells = *partiallySelectedItemColRowList;
    // With an item already remembered, a run whose last tile lies outside its cells gives no tick.
    if (std::find(cells.begin(), cells.end(), std::pair{last.col, last.row}) == cells.end()) return;
  }
  if (IsHapticShare(n, partiallySelectedItemColRowList->size()) && vibrationManager) vibrationManager->Vibrate();
}

// Ends the drag. With isIgnoreFoundItem the bank is not asked and the drag ends as a wrong one.
void Board::OnEndSelection(bool isIgnoreFoundItem) {
  if (!isSelectionActive) return;
  std::string s = GetSelectionString();
  const BankItem* item = nullptr;
  if (!isIgnoreFoundItem) {
    const BoardTile& first = *selectedTilesList.front();
    const BoardTile& last = *selectedTilesList.back();
    const CellSpan ends{{first.col, first.row}, {last.col, last.row}};
    item = bank->OnEndSelection(s, ends);
    if (!item) {
      // A word may be dragged from its last letter to its first, so the reversed reading is tried
      // with the same ends. s keeps whichever reading matched, and the pop-up and daily challenge
      // receive that one.
      s = GetSelectionString(true);
      item = bank->OnEndSelection(s, ends);
    }
  }
  if (!item) {
    EndWrongSelection();
  } else if (!EndCorrectSelection(*item, s)) {
    // False means that the bingo chests have taken over, so the check for a finished puzzle is not
    // made here.
    return;
  }
  if (bank->CheckIfAllItemsFound()) gameScreenManager->OnAllItemsFound();
}

// selectedTilesList keeps its tiles after this; the cleared active flag is what stops them from
// being used until the next start replaces them.
void Board::EndWrongSelection() {
  for (auto* tile : selectedTilesList) tile->SetIsSelected(false, false);
  if (tape) tape->OnWrongSelection();
  if (audioManager) audioManager->PlaySelectionWrong();
  if (lines) lines->OnEndSelection(false);
  partiallySelectedItemColRowList.reset();
  isSelectionActive = false;
}

// Handles a found item and returns false only when the bingo chests are ready to open. The
// selection state is closed before that call, so the board is ready for a new drag whichever way
// it returns.
bool Board::EndCorrectSelection(const BankItem& item, const std::string& selectionString) {
  SetAllSelectedTilesIsSelected(true, true);
  // Counted before RevealHiddenReward, whose first-present rule looks for a count of exactly 1,
  // and before the tutorial event, whose numbers therefore start at 1.
  ++itemsFoundCount;
  if (tape) tape->OnCorrectSelection(item.valueString);
  if (popup) popup->OnCorrectSelection(selectionString, lines ? lines->selectionLineColor : Platform::Color::White());
  RevealHiddenReward(item);

  bool isBingoLetterFound = false;
  if (gameScreenManager->mode == GameMode::MULTIPLAYER) {
    // The position of the very item found: two items may share a value string.
    const auto& items = bank->itemList;
    const auto at = std::find(items.begin(), items.end(), &item);
    gameScreenManager->OnUserFoundWord(static_cast<int>(at - items.begin()));
  } else {
    if (gameScreenManager->mode == GameMode::DAILY_PUZZLE && chest) chest->UpdatePerc(bank->GetFoundPerc());
    // Looked for in the item's own value string, so the direction of the drag has no influence. A
    // bingo find skips the usual cheer and gets its own further down.
    if (bingoLetter && item.valueString.find(*bingoLetter) != std::string::npos) {
      OnBingoLetterFound();
      isBingoLetterFound = true;
    } else if (cheers) {
      cheers->OnCorrectSelection();
    }
  }
  // Every word board, a match's included, reports the word to the daily challenges.
  if (categoryItemType == Constants::CategoryItemType::WORDS && dailyChallengeManager &&
      dailyChallengeManager->OnCorrectSelection(selectionString)) {
    const Vec2 pos = GetPopupRewardPos(item.endCol, item.endRow);
    if (popup) popup->CreateQuest(pos);
  }
  if (tutorialScreenManager && tutorialScreenManager->isTutorialActive) {
    if (firebaseManager) firebaseManager->AnalyticsLogCustomEvent("tutorial_word_" + std::to_string(itemsFoundCount));
    if (tutorialScreenManager->stepNum <= kLastTutorialStepOfFinds) tutorialScreenManager->NextStep();
  }
  if (audioManager) audioManager->PlaySelectionCorrect();
  if (vibrationManager) vibrationManager->Vibrate();
  if (lines) lines->OnEndSelection(true);
  partiallySelectedItemColRowList.reset();
  isSelectionActive = false;

  if (!isBingoLetterFound) return true;
  const std::string categoryKey = gameScreenManager->categoryDef ? gameScreenManager->categoryDef->key : "";
  if (firebaseManager) firebaseManager->AnalyticsLogCustomEvent("bingo_letter_found", "category_name", categoryKey);
  // Asked only after OnBingoLetterFound has reported the letter as earned, so that the answer can
  // take this find into account.
  if (bingoScreenManager && bingoScreenManager->GetIsChestReadyToOpen()) {
    if (firebaseManager) firebaseManager->AnalyticsLogCustomEvent("bingo_completed");
    gameScreenManager->OnBingoChestsReadyToOpen();
    return false;
  }
  if (cheers) cheers->OnBingoSelection();
  return true;
}

// Gathers the odds from the player's progress and the remote settings, then shows what was rolled
// at the item's end cell. Without either manager it leaves before any random draw.
void Board::RevealHiddenReward(const BankItem& item) {
  if (!retentionManager || !firebaseManager) return;
  HiddenRewardOdds odds;
  odds.mode = gameScreenManager->mode;
  odds.isTutorialActive = tutorialScreenManager && tutorialScreenManager->isTutorialActive;
  odds.startedPuzzlesCount = retentionManager->GetStartedPuzzlesCount();
  odds.itemsFoundCount = itemsFoundCount;
  odds.isFirstPuzzlePresentDone = retentionManager->GetIsFirstPuzzlePresentDone();
  odds.presentFrequency = firebaseManager->RemoteConfigGetNumber(Constants::FRBS_RMTCFG_KEY_PRESENT_FREQUENCY);
  odds.highlighterFrequency =
      firebaseManager->RemoteConfigGetNumber(Constants::FRBS_RMTCFG_KEY_HIDDEN_HIGHLIGHTER_FREQUENCY);
  switch (RollHiddenReward(odds, SceneRandom(*this))) {
    case HiddenReward::PRESENT: {
      // Credited when the pop-up reaches the present button.
      const Vec2 pos = GetPopupRewardPos(item.endCol, item.endRow);
      if (popup) popup->CreatePresent(pos);
      // The logged balance already includes this present, which is not credited yet: a stored
      // count of 4 is logged as 5.
      firebaseManager->AnalyticsLogCustomEvent("presents_found", "present_balance",
                                               static_cast<int64_t>(retentionManager->GetPresentCount()) + 1);
      // Ends the guaranteed first present; from here on only the frequency decides.
      if (!odds.isFirstPuzzlePresentDone) retentionManager->SetFirstPuzzlePresentAsDone();
      break;
    }
    case HiddenReward::HIGHLIGHTER: {
      const Vec2 pos = GetPopupRewardPos(item.endCol, item.endRow);
      if (popup) popup->CreateHighlighter(pos);
      break;
    }
    case HiddenReward::NONE: break;
  }
}

// Resetting the letter is what keeps later finds in this puzzle from matching it. The lists are
// emptied once their tiles are restored and their marks destroyed, so no pointer to a destroyed
// mark stays behind.
void Board::OnBingoLetterFound() {
  // A puzzle yields its bingo letter once.
  for (auto* tile : bingoTileList) tile->SetIsUseSelectedColorForNot(false);
  for (auto* mark : bingoMarkList) scene().Destroy(mark);
  bingoMarkList.clear();
  bingoLetter.reset();
  bingoTileList.clear();
  if (bingoScreenManager) bingoScreenManager->SetSelectedBoardTileAsEarned();
}

// World position half a tile above the cell's centre, where reward pop-ups start. A cell without a
// tile is reported and gives the origin, so the caller still gets a usable point.
Vec2 Board::GetPopupRewardPos(int col, int row) const {
  const BoardTile* tile = IsCellOnBoard(col, row) ? TileAt(col, row) : nullptr;
  if (!tile) {
    ReportError(firebaseManager, "caught Board.GetPopupRewardPos error - one of tileMap indexes invalid - col: " +
                                     std::to_string(col) + ", row: " + std::to_string(row) +
                                     ", maxRow: " + std::to_string(maxRow) + ", maxCol: " + std::to_string(maxCol));
    return {0, 0};
  }
  const Vec2 pos = tile->GetWorldPos();
  return {pos.x, pos.y + tileHalfSize};
}

// Returns true once an item to point at was found, and false with no effect when the game is not
// active or nothing is left to highlight.
bool Board::UseHighlighter() {
  if (!gameScreenManager || !gameScreenManager->isGameActive || !bank) return false;
  const BankItem* item = bank->FindItemToHighlight();
  if (!item) return false;
  const BoardTile* start = TileAt(item->startCol, item->startRow);
  const BoardTile* end = TileAt(item->endCol, item->endRow);
  if (lines && start && end) lines->SetHighlightLine(start->GetPos(), end->GetPos(), item->direction);
  if (audioManager) audioManager->PlayHighlighter();
  if (vibrationManager) vibrationManager->Vibrate();
  if (adjustManager) adjustManager->TrackEvent(kHighlighterUsedEvent);
  return true;
}

// Marks the other player's word as found. Unlike the player's own find, it leaves itemsFoundCount
// alone and rolls no reward.
void Board::OnOpponentFoundWord(int wordIndex, bool isRobot) {
  const BankItemWord* item = bank ? bank->OnOpponentFoundWord(wordIndex, isRobot) : nullptr;
  if (!item) return;
  if (tileMap.empty() || tileMap.front().empty()) {
    ReportError(firebaseManager, "caught OnOpponentFoundWord error - tileMap count is off - tileMap.Count: " +
                                     std::to_string(tileMap.size()) + ", tileMap[0].Count: " +
                                     std::to_string(tileMap.empty() ? 0 : tileMap.front().size()));
    return;
  }
  if (!IsCellOnBoard(item->startCol, item->startRow) || !IsCellOnBoard(item->endCol, item->endRow)) {
    ReportError(firebaseManager,
                "caught Board.OnOpponentFoundWord error - one of tileMap indexes invalid - maxRow: " +
                    std::to_string(maxRow) + ", maxCol: " + std::to_string(maxCol) +
                    ", startCol: " + std::to_string(item->startCol) + ", startRow: " + std::to_string(item->startRow) +
                    ", endCol: " + std::to_string(item->endCol) + ", endRow: " + std::to_string(item->endRow));
    return;
  }
  // The axis comes from the cells: (2,5) to (6,5) shares its row and is HORIZONTAL, (2,5) to (2,8)
  // shares its column and is VERTICAL, and a single cell is NONE.
  const Axis axis = item->startCol == item->endCol   ? (item->startRow == item->endRow ? Axis::NONE : Axis::VERTICAL)
                    : item->startRow == item->endRow ? Axis::HORIZONTAL
                                                     : Axis::DIAGONAL;
  BoardTile* start = TileAt(item->startCol, item->startRow);
  std::vector<BoardTile*> tiles = CollectTiles(item->startCol, item->startRow, item->endCol, item->endRow, axis);
  // CollectTiles leaves out the start cell, so it is added here; it may be null, which the loop
  // below tolerates.
  tiles.insert(tiles.begin(), start);
  for (auto* tile : tiles)
    if (tile) tile->SetIsSelected(true, true);
  const BoardTile* end = TileAt(item->endCol, item->endRow);
  if (lines && start && end) lines->OnOpponentFoundWord(start->GetPos(), end->GetPos(), item->direction);
  if (popup) popup->OnCorrectSelection(item->valueString, Constants::COLOR_BLUE);
  if (audioManager) audioManager->PlaySelectionCorrectOpponent();
  // The opponent may find the last open item, so the end of the puzzle is checked here as well as
  // after a drag.
  if (bank->CheckIfAllItemsFound()) gameScreenManager->OnAllItemsFound();
}

// Gives the ends of a random item in world space, unlike the board-local positions the line layer
// takes. Both stay at zero when the game is not active or no item is found.
void Board::FindRandomTutorialItem(Vec2& startPos, Vec2& endPos) {
  startPos = {0, 0};
  endPos = {0, 0};
  if (!gameScreenManager || !gameScreenManager->isGameActive || !bank) return;
  const BankItem* item = bank->FindRandomItem();
  if (!item) return;
  if (const BoardTile* start = TileAt(item->startCol, item->startRow)) startPos = start->GetWorldPos();
  if (const BoardTile* end = TileAt(item->endCol, item->endRow)) endPos = end->GetWorldPos();
}

void Board::ClearHighlightLine() {
  if (lines) lines->ClearHighlightLine();
}

}  // namespace Tessarine::GameScreen
