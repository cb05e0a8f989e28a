/*
 * Runs a button showing how many presents the player holds, hidden when there are none or the mode
 * has none. Init looks up the player's state and the label; Set then fixes the two scales, the
 * count and the visibility for a puzzle. The touch handlers switch between those scales, while a
 * find during play can pop the hidden button in. The balance lives in the retention manager, and
 * the label is only a copy refreshed from it.
 */
#include "gamescreen/Present.h"

#include <string>

#include "core/AudioManager.h"
#include "core/Helper.h"
#include "core/VibrationManager.h"
#include "gamescreen/GameScreenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "retention/RetentionManager.h"
#include "screens/NavScreenManager.h"

namespace Tessarine::GameScreen {

namespace {
constexpr float kAppearSeconds = 0.25f;
}

void Present::Init(GameScreenManager* gameScreenManager_) {
  gameScreenManager = gameScreenManager_;
  retentionManager = gameScreenManager ? gameScreenManager->retentionManager : nullptr;
  auto* count = gameObject().FindChild("CountText");
  countText = count ? count->GetComponent<Platform::Text>() : nullptr;
}

void Present::Set(Platform::Vec3 touchUpScale_) {
  touchUpScale = touchUpScale_;
  // Depth stays 1 while width and height grow by 1.05, so a resting scale of 0.8 gives a pressed
  // one of 0.84.
  touchDownScale = {touchUpScale.x * TOUCH_DOWN_GROWTH, touchUpScale.y * TOUCH_DOWN_GROWTH, 1};
  UpdateCountText();
  const bool hasPresents = retentionManager && retentionManager->GetPresentCount() > 0;
  const bool isAllowed = gameScreenManager && Core::Helper::CheckIfGameModeAllowsPresents(gameScreenManager->mode);
  gameObject().SetActive(hasPresents && isAllowed);
}

void Present::OnTouchDown() {
  // A pop-in still running would go on writing its own scale over the pressed one.
  currentAnim.Kill();
  transform().localScale = touchDownScale;
}

void Present::OnTouchUp() { transform().localScale = touchUpScale; }

void Present::OnClick() {
  if (!gameScreenManager) return;
  gameScreenManager->OnPresentButtonClicked();
  if (gameScreenManager->audioManager) gameScreenManager->audioManager->PlayClick();
  if (gameScreenManager->vibrationManager) gameScreenManager->vibrationManager->Vibrate();
}

Platform::Vec2 Present::GetWorldPos() const { return transform().position().xy(); }

Platform::Vec3 Present::GetScale() const { return transform().localScale; }

void Present::ShowIfNotVisible() {
  if (gameObject().activeSelf()) return;
  // Read before the scale is zeroed, because it is the size the pop-in grows to.
  const Platform::Vec3 scale = transform().localScale;
  transform().localScale = {0, 0, 0};
  gameObject().SetActive(true);
  currentAnim = Platform::Scale(transform(), scale, kAppearSeconds).SetEase(Platform::Ease::OutBack);
}

void Present::OnEarnPresentAnimDone() {
  if (!retentionManager) return;
  // The grant comes first, so both saves, this label and the header count work from the new
  // balance.
  retentionManager->GrantCurrency(Core::Constants::CurrencyType::PRESENT, 1);
  retentionManager->SaveLocalData();
  (void)retentionManager->SaveCloudDataAsync();
  UpdateCountText();
  if (auto* nav = gameScreenManager ? gameScreenManager->navScreenManager : nullptr)
    nav->UpdateHeaderInfoButtonCountText(Core::Constants::HeaderInfoButtonType::PRESENT);
}

void Present::UpdateCountText() {
  if (countText && retentionManager) countText->text = std::to_string(retentionManager->GetPresentCount());
}

void Present::Clear() { currentAnim.Kill(); }

}  // namespace Tessarine::GameScreen
