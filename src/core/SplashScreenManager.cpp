#include "core/SplashScreenManager.h"

#include <vector>

#include "core/CameraManager.h"
#include "core/MainManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/motion/Tween.h"

namespace Tessarine::Core {

namespace {

// The logo's width in world units at scale 1, and the margin kept beside it.
constexpr float LOGO_WIDTH_WORLD = 9.4f;
constexpr float LOGO_MARGIN_WORLD = 5;

void Spin(Platform::GameObject* gear, float degreesPerSecond) {
  if (!gear) return;
  // One turn per loop, looping for ever from where the last ended: a steady spin.
  const float sign = degreesPerSecond < 0 ? -1.0f : 1.0f;
  Platform::RotateBy(gear->transform(), 360 * sign, 360 / (degreesPerSecond * sign))
      .SetEase(Platform::Ease::Linear)
      .SetLoops(-1, Platform::LoopType::Incremental);
}

}  // namespace

void SplashScreenManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  cameraManager = mainManager ? mainManager->cameraManager : nullptr;
  background = gameObject().FindChild("Background");
  splashLogo = gameObject().FindChild("SplashLogo");
  gearBig = gameObject().FindChild("SplashLogo/Gears/GearBig");
  gearSmall = gameObject().FindChild("SplashLogo/Gears/GearSmall");
  isShowing = false;
  gameObject().SetActive(false);
}

void SplashScreenManager::Show() {
  gameObject().SetActive(true);
  if (cameraManager) {
    if (background) background->transform().localScale = {cameraManager->camWidth, cameraManager->camHeight, 1};
    const float w = cameraManager->camWidth - LOGO_MARGIN_WORLD;
    if (splashLogo && w < LOGO_WIDTH_WORLD) {
      const float s = w / LOGO_WIDTH_WORLD;
      splashLogo->transform().localScale = {s, s, 1};
    }
  }
  if (!isShowing) {
    Spin(gearSmall, GEAR_DEGREES_PER_SECOND);
    Spin(gearBig, -GEAR_DEGREES_PER_SECOND);
  }
  isShowing = true;
}

void SplashScreenManager::HideAndDestroy() {
  isShowing = false;
  // Copied first: the children list changes as they go.
  const std::vector<Platform::GameObject*> children = gameObject().children();
  for (auto* child : children) scene().Destroy(child);
  background = splashLogo = gearBig = gearSmall = nullptr;
  gameObject().SetActive(false);
}

}  // namespace Tessarine::Core
