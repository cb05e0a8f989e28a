// The game screen's answers to the header, the dialogs and the tutorial about the puzzle under
// way, and the actions of its buttons.
#include "core/MainManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "gamescreen/Bank.h"
#include "gamescreen/Board.h"
#include "gamescreen/GameScreenManager.h"
#include "gamescreen/HeaderClock.h"
#include "gamescreen/Highlighter.h"
#include "gamescreen/Popup.h"
#include "gamescreen/Present.h"
#include "gamescreen/Tape.h"
#include "platform/scene/GameObject.h"
#include "retention/RetentionManager.h"
#include "screens/NavScreenManager.h"

namespace Tessarine::GameScreen {

// SetInfiniteGame raises the count at the start of a puzzle, so counts of 3, 6 and 9 pass while 4
// and 5 do not. A count of 0 passes too.
bool GameScreenManager::CheckIfCanShowFreeHintsDialog() const { return infiniteModePlayCount % 3 == 0; }

// Leaving has to wait until the popup reports itself empty. A screen without a popup has nothing
// to wait for.
bool GameScreenManager::CheckIfCanExitGame() const { return isGameActive && (!popup || popup->CheckIfEmpty()); }

// Without an active game or a bank the answer is false, so an idle screen does not count as
// solved.
bool GameScreenManager::CheckIfAllItemsFound() const { return isGameActive && bank && bank->CheckIfAllItemsFound(); }

void GameScreenManager::UpdatePresentCountText() {
  // The highlighter's text update shares this counter. It rises even when the part to refresh is
  // null.
  ++countTextUpdates;
  if (present) present->UpdateCountText();
}

void GameScreenManager::UpdateHighlighterCountText() {
  ++countTextUpdates;
  if (highlighter) highlighter->UpdateCountText();
}

void GameScreenManager::OnPresentButtonClicked() {
  // A null retention manager counts as having no presents, and the click then does nothing.
  const bool hasPresents = retentionManager && retentionManager->GetPresentCount() != 0;
  // A present still flying here is counted first; the screen opens once it has arrived.
  if (hasPresents && (!popup || popup->CheckIfPresentsEmpty()) && mainManager) mainManager->ShowPresentScreen();
}

void GameScreenManager::OnHighlighterEmpty() {
  if (dialogsScreenManager) dialogsScreenManager->ShowOutOfHighlightsDialog();
}

void GameScreenManager::OnUpdateIsDarkMode(bool isDarkMode) {
  if (board) board->OnUpdateIsDarkMode(isDarkMode);
}

void GameScreenManager::SetIsClockTimeVisible(bool isVisible) {
  if (headerClock) headerClock->SetIsTimeVisible(isVisible);
}

void GameScreenManager::GetRandomTutorialItemPos(Platform::Vec2& startPos, Platform::Vec2& endPos) {
  // Both outputs are zeroed first, so the caller gets the origin rather than stale values when
  // there is no board.
  startPos = endPos = {0, 0};
  if (board) board->FindRandomTutorialItem(startPos, endPos);
}

// The origin stands in for a null tape, and the two getters below do the same for their parts.
Platform::Vec2 GameScreenManager::GetTapePos() const { return tape ? tape->transform().position().xy() : Platform::Vec2{}; }

Platform::Vec2 GameScreenManager::GetClockPos() const { return headerClock ? headerClock->GetPos() : Platform::Vec2{}; }

Platform::Vec2 GameScreenManager::GetHighlighterPos() const {
  return highlighter ? highlighter->transform().position().xy() : Platform::Vec2{};
}

}  // namespace Tessarine::GameScreen
