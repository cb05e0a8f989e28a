// The game screen's set-up per mode and its life on the screen, in their least form: each
// records what a caller told it, so that the navigation between screens runs whole.
#include "content/CategoryDef.h"
#include "gamescreen/Bank.h"
#include "gamescreen/GameScreenManager.h"
#include "platform/scene/GameObject.h"

namespace Tessarine::GameScreen {

using Core::Constants::GameMode;

void GameScreenManager::SetInfiniteGame(Core::Constants::GameDifficulty difficulty_,
                                        const Content::CategoryDef* categoryDef_, bool isFromBingoScreen_) {
  mode = GameMode::INFINITE;
  difficulty = difficulty_;
  categoryDef = categoryDef_;
  isFromBingoScreen = isFromBingoScreen_;
}

void GameScreenManager::SetProgressionGame(const Content::CategoryDef* categoryDef_, int, bool isDoubleRewards, bool,
                                           bool isFromBingoScreen_) {
  mode = GameMode::PROGRESSION;
  categoryDef = categoryDef_;
  isProgressionDoubleRewards = isDoubleRewards;
  isFromBingoScreen = isFromBingoScreen_;
}

void GameScreenManager::SetTempProgressionUnlockGame(const Content::CategoryDef* categoryDef_, int levelNum, bool,
                                                     bool isFromBingoScreen_) {
  mode = GameMode::TEMP_PROGRESSION_UNLOCK;
  categoryDef = categoryDef_;
  lockedLevelNum = levelNum;
  isFromBingoScreen = isFromBingoScreen_;
}

void GameScreenManager::SetInfinityGame(const Content::CategoryDef* categoryDef_, int) {
  mode = GameMode::INFINITY_;
  categoryDef = categoryDef_;
}

void GameScreenManager::SetDailyPuzzleGame() { mode = GameMode::DAILY_PUZZLE; }

void GameScreenManager::SetFreeHighlightersGame() { mode = GameMode::FREE_HIGHLIGHTERS; }

void GameScreenManager::SetGameAsActive() { isGameActive = true; }

void GameScreenManager::SetVisible(bool isVisible) { gameObject().SetActive(isVisible); }

void GameScreenManager::Clear() {
  isGameActive = false;
  isPuzzleCompleted = false;
  isFromBingoScreen = false;
  isProgressionDoubleRewards = false;
  categoryDef = nullptr;
  lockedLevelNum = 1;
}

bool GameScreenManager::CheckIfCanShowFreeHintsDialog() const { return infiniteModePlayCount % 3 == 0; }

bool GameScreenManager::CheckIfCanExitGame() const { return isGameActive; }

bool GameScreenManager::CheckIfAllItemsFound() const { return bank && bank->CheckIfAllItemsFound(); }

void GameScreenManager::OnAllItemsFound() {
  if (!isGameActive) return;
  isGameActive = false;
  isPuzzleCompleted = true;
}

void GameScreenManager::UpdatePresentCountText() { ++countTextUpdates; }

void GameScreenManager::UpdateHighlighterCountText() { ++countTextUpdates; }

}  // namespace Tessarine::GameScreen
