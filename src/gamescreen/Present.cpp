#include "gamescreen/Present.h"

#include <string>

#include "gamescreen/GameScreenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "retention/RetentionManager.h"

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

Platform::Vec2 Present::GetWorldPos() const { return transform().position().xy(); }

Platform::Vec3 Present::GetScale() const { return transform().localScale; }

void Present::ShowIfNotVisible() {
  if (gameObject().activeSelf()) return;
  const Platform::Vec3 scale = transform().localScale;
  transform().localScale = {0, 0, 0};
  gameObject().SetActive(true);
  currentAnim = Platform::Scale(transform(), scale, kAppearSeconds).SetEase(Platform::Ease::OutBack);
}

void Present::OnEarnPresentAnimDone() {
  if (!retentionManager) return;
  retentionManager->SetPresentCount(retentionManager->GetPresentCount() + 1);
  retentionManager->SaveLocalData();
  UpdateCountText();
}

void Present::UpdateCountText() {
  if (countText && retentionManager) countText->text = std::to_string(retentionManager->GetPresentCount());
}

}  // namespace Tessarine::GameScreen
