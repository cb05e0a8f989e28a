#include "gamescreen/HeaderClock.h"

#include "core/Helper.h"
#include "core/MainManager.h"
#include "gamescreen/GameScreenManager.h"
#include "gamescreen/TutorialScreenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Tessarine::GameScreen {

void HeaderClock::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  SetVisible(false);
}

void HeaderClock::InitElements() {}

bool HeaderClock::CheckIfGameModeNeedsClock() const {
  if (!mainManager || !mainManager->gameScreenManager) return false;
  if (mainManager->tutorialScreenManager && mainManager->tutorialScreenManager->isTutorialActive) return false;
  using Core::Constants::GameMode;
  switch (mainManager->gameScreenManager->mode) {
    case GameMode::INFINITE:
    case GameMode::PROGRESSION:
    case GameMode::INFINITY_:
    case GameMode::TEMP_PROGRESSION_UNLOCK: return true;
    default: return false;
  }
}

Platform::Vec2 HeaderClock::GetPos() const {
  const Platform::GameObject* centre = gameObject().FindChild("Background");
  return Core::Helper::GetWorldCentre(centre ? centre : &gameObject());
}

float HeaderClock::GetBottomYPos() const { return Core::Helper::GetWorldCentre(gameObject().FindChild("Bottom")).y; }

void HeaderClock::SetVisible(bool isVisible) { gameObject().SetActive(isVisible); }

}  // namespace Tessarine::GameScreen
