// The game screen's answers to the header and the dialogs about the puzzle under way, and its
// header counters.
#include "gamescreen/Bank.h"
#include "gamescreen/Board.h"
#include "gamescreen/GameScreenManager.h"

namespace Tessarine::GameScreen {

bool GameScreenManager::CheckIfCanShowFreeHintsDialog() const { return infiniteModePlayCount % 3 == 0; }

bool GameScreenManager::CheckIfCanExitGame() const { return isGameActive; }

bool GameScreenManager::CheckIfAllItemsFound() const { return bank && bank->CheckIfAllItemsFound(); }

void GameScreenManager::UpdatePresentCountText() { ++countTextUpdates; }

void GameScreenManager::UpdateHighlighterCountText() { ++countTextUpdates; }

void GameScreenManager::OnUpdateIsDarkMode(bool isDarkMode) {
  if (board) board->OnUpdateIsDarkMode(isDarkMode);
}

}  // namespace Tessarine::GameScreen
