#include "gamescreen/Highlighter.h"

#include <string>

#include "gamescreen/GameScreenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "retention/RetentionManager.h"

namespace Tessarine::GameScreen {

void Highlighter::Init(GameScreenManager* gameScreenManager_) {
  gameScreenManager = gameScreenManager_;
  retentionManager = gameScreenManager ? gameScreenManager->retentionManager : nullptr;
  auto* count = gameObject().FindChild("CountText");
  countText = count ? count->GetComponent<Platform::Text>() : nullptr;
  auto* endPos = gameObject().FindChild("PopupEndPos");
  popupEndPosTransform = endPos ? &endPos->transform() : nullptr;
}

Platform::Vec2 Highlighter::GetPopupEndWorldPos() const {
  return (popupEndPosTransform ? *popupEndPosTransform : transform()).position().xy();
}

void Highlighter::OnEarnHighlighterAnimDone() {
  if (!retentionManager) return;
  const bool isDouble = gameScreenManager && gameScreenManager->isProgressionDoubleRewards;
  retentionManager->SetHighlighterCount(retentionManager->GetHighlighterCount() + (isDouble ? 2 : 1));
  retentionManager->SaveLocalData();
  UpdateCountText();
}

void Highlighter::UpdateCountText() {
  if (countText && retentionManager) countText->text = std::to_string(retentionManager->GetHighlighterCount());
}

}  // namespace Tessarine::GameScreen
