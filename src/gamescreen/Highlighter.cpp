/*
 * Spends and grants highlighters, with the balance held by the retention manager and not here. A
 * tap asks the board to reveal a word, and an arriving highlighter raises the balance; outside the
 * tutorial both end in SaveAndShow, which stores the new count and refreshes the texts. Init has
 * to run first, since it supplies the managers and parts the other methods use.
 */
#include "gamescreen/Highlighter.h"

#include <string>

#include "platform/system/Numbers.h"
#include "gamescreen/Board.h"
#include "gamescreen/GameScreenManager.h"
#include "gamescreen/Popup.h"
#include "gamescreen/TutorialScreenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "retention/RetentionManager.h"
#include "screens/NavScreenManager.h"

namespace Tessarine::GameScreen {

namespace {
// The tutorial's step that points at the button, and leaves on its tap.
constexpr int kTutorialHighlighterStep = 5;
}  // namespace

// Copies the pointers the game screen holds at this moment, so its managers, board and popup must
// be in place before; later changes there are not picked up.
void Highlighter::Init(GameScreenManager* gameScreenManager_) {
  gameScreenManager = gameScreenManager_;
  if (gameScreenManager) {
    retentionManager = gameScreenManager->retentionManager;
    navScreenManager = gameScreenManager->navScreenManager;
    tutorialScreenManager = gameScreenManager->tutorialScreenManager;
    board = gameScreenManager->board;
    popup = gameScreenManager->popup;
  }
  auto* count = gameObject().FindChild("CountText");
  countText = count ? count->GetComponent<Platform::Text>() : nullptr;
  auto* endPos = gameObject().FindChild("PopupEndPos");
  popupEndPosTransform = endPos ? &endPos->transform() : nullptr;
}

void Highlighter::Set(Platform::Vec3 touchUpScale_) {
  touchUpScale = touchUpScale_;
  // A resting scale of 2 gives 2.1 while pressed; z is always 1.
  touchDownScale = {touchUpScale.x * TOUCH_DOWN_GROWTH, touchUpScale.y * TOUCH_DOWN_GROWTH, 1};
  UpdateCountText();
  gameObject().SetActive(!gameScreenManager || gameScreenManager->mode != Core::Constants::GameMode::MULTIPLAYER);
}

void Highlighter::OnTouchDown() { transform().localScale = touchDownScale; }

void Highlighter::OnTouchUp() { transform().localScale = touchUpScale; }

void Highlighter::OnClick() {
  if (tutorialScreenManager && tutorialScreenManager->isTutorialActive) {
    if (board) board->UseHighlighter();
    // Moves on whatever UseHighlighter returned, and the balance is not touched.
    if (tutorialScreenManager->stepNum == kTutorialHighlighterStep) tutorialScreenManager->NextStep();
    return;
  }
  const int count = retentionManager ? retentionManager->GetHighlighterCount() : 0;
  if (count <= 0) {
    // One still flying here will be there to use instead.
    if ((!popup || popup->CheckIfHighlightersEmpty()) && gameScreenManager) gameScreenManager->OnHighlighterEmpty();
    return;
  }
  // Paid for only when the board reports success, so a tap that reveals nothing costs nothing.
  if (board && board->UseHighlighter()) SaveAndShow(Platform::Spent(count, 1));
}

Platform::Vec2 Highlighter::GetPopupEndWorldPos() const {
  return (popupEndPosTransform ? *popupEndPosTransform : transform()).position().xy();
}

void Highlighter::OnEarnHighlighterAnimDone() {
  if (!retentionManager) return;
  const bool isDouble = gameScreenManager && gameScreenManager->isProgressionDoubleRewards;
  // Reads the balance afresh, so highlighters landing one after another each add to the last
  // result.
  SaveAndShow(Platform::Granted(retentionManager->GetHighlighterCount(), isDouble ? 2 : 1));
}

void Highlighter::SaveAndShow(int count) {
  if (!retentionManager) return;
  retentionManager->SetHighlighterCount(count);
  retentionManager->SaveLocalData();
  (void)retentionManager->SaveCloudDataAsync();
  // Reads the balance back from the retention manager, so it has to come after
  // SetHighlighterCount.
  UpdateCountText();
  if (navScreenManager) navScreenManager->UpdateHeaderInfoButtonCountText(Core::Constants::HeaderInfoButtonType::HIGHLIGHTER);
}

void Highlighter::UpdateCountText() {
  if (countText && retentionManager) countText->text = std::to_string(retentionManager->GetHighlighterCount());
}

}  // namespace Tessarine::GameScreen
