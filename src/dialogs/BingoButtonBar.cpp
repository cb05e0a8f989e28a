/*
 * Places a bar at the header clock and shows it with a result dialog when bingo has something to
 * offer. Init finds the parts and hides the bar; Show checks the conditions, then fixes the dialog
 * and the chest state that a later click uses. The position set in Init also feeds
 * DialogYPosOffset, which tells a dialog how far to move down.
 */
#include "dialogs/BingoButtonBar.h"

#include <algorithm>

#include "core/MainManager.h"
#include "core/VibrationManager.h"
#include "dialogs/Dialog.h"
#include "dialogs/DialogsScreenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/BingoScreenManager.h"
#include "screens/NavScreenManager.h"
#include "gamescreen/GameScreenManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::DialogsScreen {

// The manager must not be null. Missing child objects are tolerated, and without a navigation
// manager the bar keeps its authored place and size.
void BingoButtonBar::Init(DialogsScreenManager* manager) {
  dialogsScreenManager = manager;
  rt = gameObject().GetComponent<Platform::RectTransform>();
  if (auto* bar = gameObject().FindChild("Bar")) {
    barRT = bar->GetComponent<Platform::RectTransform>();
    barImage = bar->GetComponent<Platform::Image>();
  }
  if (auto* button = gameObject().FindChild("Button")) {
    buttonImage = button->GetComponent<Platform::Image>();
    if (auto* b = button->GetComponent<Platform::Button>()) b->onClick.AddListener([this] { OnClick(); });
  }
  collectNow = gameObject().FindChild("CollectNow");
  if (auto* nav = manager->navScreenManager) {
    const Platform::Vec2 clockPos = nav->GetHeaderClockPos();
    const Platform::Vec3 at(clockPos, transform().position().z);
    if (rt) rt->ApplyLayout();  // placed once, so that the move below is read as one
    // The world position is set with the old depth, then the local depth is flattened to 0.
    transform().SetPosition(at);
    transform().localPosition.z = 0;
    if (rt) rt->ApplyLayout();
    transform().localScale = nav->GetHeaderRTScale();
    if (barRT) {
      // The authored width is stored once and the extra is added to that, so a second Init does
      // not widen the bar again. With an authored width of 1000 and a safe area of 1800, the bar
      // becomes 1000 + 200 = 1200 both times; at 1500 the extra is 0.
      if (authoredBarWidth <= 0) authoredBarWidth = barRT->sizeDelta.x;
      const float extra = std::max(0.0f, nav->SafeAreaWidth() - 1600.0f);
      barRT->SetSizeDelta(Platform::Vec2(authoredBarWidth + extra, barRT->sizeDelta.y));
    }
  }
  SetVisible(false);
}

void BingoButtonBar::SetVisible(bool isVisible) { gameObject().SetActive(isVisible); }

bool BingoButtonBar::CheckIfCanShow() const {
  const auto* m = dialogsScreenManager;
  if (!m || !m->bingoScreenManager || !m->bingoScreenManager->GetIsBingoEnabled()) return false;
  // A waiting chest is enough by itself; the board is asked only when there is none.
  return m->bingoScreenManager->GetIsChestReadyToOpen() ||
         (m->gameScreenManager && m->gameScreenManager->CheckIfBingoWordExistsInBoard());
}

void BingoButtonBar::Show(Dialog* dialog) {
  if (!CheckIfCanShow()) return;
  currentDialog = dialog;
  // Kept for OnClick, so that the logged event matches the look the player tapped.
  isChestReadyToOpen = dialogsScreenManager->bingoScreenManager->GetIsChestReadyToOpen();
  if (barImage) barImage->sprite = isChestReadyToOpen ? barCompleteSprite : barIncompleteSprite;
  if (buttonImage) buttonImage->sprite = isChestReadyToOpen ? buttonCompleteSprite : buttonIncompleteSprite;
  if (collectNow) collectNow->SetActive(isChestReadyToOpen);
  SetVisible(true);
}

void BingoButtonBar::Hide() {
  if (gameObject().activeSelf()) SetVisible(false);
}

void BingoButtonBar::OnClick() {
  // The dialog beneath has the last word on whether a click counts.
  if (!currentDialog || !currentDialog->CheckIfBingoButtonBarClickAllowed()) return;
  auto* m = dialogsScreenManager;
  if (m->vibrationManager) m->vibrationManager->Vibrate();
  if (m->firebaseManager)
    m->firebaseManager->AnalyticsLogCustomEvent(isChestReadyToOpen ? "bingo_puzzle_end_button_complete"
                                                                   : "bingo_puzzle_end_button_incomplete");
  if (m->mainManager) m->mainManager->ShowBingoScreen(true, false);
}

float BingoButtonBar::GetAnchoredPosBottomOffestYPos() const {
  // The bottom edge lies 100 units below the anchor before scaling: at y 400 and scale 0.8 it is
  // 400 - 80 = 320.
  return (rt ? rt->anchoredPosition.y : 0) - 100 * transform().localScale.y;
}

float BingoButtonBar::DialogYPosOffset(const Dialog& dialog) const {
  const auto* m = dialogsScreenManager;
  if (!m || !m->bingoScreenManager || !m->bingoScreenManager->GetIsBingoEnabled()) return 0;
  const float height = dialog.rectTransform ? dialog.rectTransform->size().y : 0;
  // Compares the bar's bottom edge with the dialog's top edge, half its scaled height above its
  // centre. With the edge at 320, a dialog 700 high at scale 1 reaches 350 and moves by -30; one
  // 600 high reaches 300 and stays at 0.
  return std::min(0.0f, GetAnchoredPosBottomOffestYPos() - 0.5f * height * dialog.transform().localScale.y);
}

}  // namespace Tessarine::DialogsScreen
