#pragma once
// Orthographic main camera and its extents in world units.
#include "platform/scene/Component.h"

namespace Tessarine::Platform {
class Camera;
}

namespace Tessarine::Core {

class MainManager;

class CameraManager : public Platform::Component {
 public:
  // Keeps the root manager and measures the camera's view; called once at start.
  void Init(Core::MainManager* mainManager);

  Core::MainManager* mainManager = nullptr;
  Platform::Camera* mainCamera = nullptr;
  float camWidth = 0;
  float camHeight = 0;
  float camHalfHeight = 0;
  float camHalfWidth = 0;
};

}  // namespace Tessarine::Core
