#pragma once
// The start-up splash: a full-screen background and the logo with two turning gears, shown
// for the first start-up stage and destroyed at the end of start-up.
#include "platform/scene/Component.h"

namespace Tessarine::Core {

class MainManager;
class CameraManager;

class SplashScreenManager : public Platform::Component {
 public:
  // The gears' speed, in degrees per second (the small one turns one way, the big the other).
  static constexpr float GEAR_DEGREES_PER_SECOND = 70;

  // Keeps the root and the camera manager and hides the splash; called once at start.
  void Init(Core::MainManager* mainManager);
  // Shows the splash fitted to the camera, with its gears turning.
  void Show();
  // Hides the splash and destroys its content for good.
  void HideAndDestroy();

  Core::MainManager* mainManager = nullptr;
  CameraManager* cameraManager = nullptr;
  Platform::GameObject* background = nullptr;
  Platform::GameObject* splashLogo = nullptr;
  Platform::GameObject* gearBig = nullptr;
  Platform::GameObject* gearSmall = nullptr;
  bool isShowing = false;
};

}  // namespace Tessarine::Core
