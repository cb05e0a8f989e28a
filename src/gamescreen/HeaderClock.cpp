#include "gamescreen/HeaderClock.h"

#include "core/MainManager.h"
#include "gamescreen/GameScreenManager.h"
#include "gamescreen/TutorialScreenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Tessarine::GameScreen {

namespace {

// The world y of a marker's centre.
float WorldY(const Platform::GameObject* object) {
  if (!object) return 0;
  if (auto* rt = object->GetComponent<Platform::RectTransform>()) {
    rt->ApplyLayout();
    return object->transform().LocalToWorld().Apply(rt->rect().Center()).y;
  }
  return object->transform().position().y;
}

}  // namespace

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
  if (!centre) centre = &gameObject();
  if (auto* rt = centre->GetComponent<Platform::RectTransform>()) {
    rt->ApplyLayout();
    return centre->transform().LocalToWorld().Apply(rt->rect().Center());
  }
  return centre->transform().position().xy();
}

float HeaderClock::GetBottomYPos() const { return WorldY(gameObject().FindChild("Bottom")); }

void HeaderClock::SetVisible(bool isVisible) { gameObject().SetActive(isVisible); }

}  // namespace Tessarine::GameScreen
