#pragma once
// The snapshot slide between screens: a picture of the old screen and one of the new slide
// sideways by one camera width while both screens stay hidden.
#include <functional>

#include "core/Constants.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"

namespace Tessarine::Platform {
class Camera;
class QuadRenderer;
}  // namespace Tessarine::Platform

namespace Tessarine::Core {

class MainManager;
class CameraManager;

class ScreenTransitionManager : public Platform::Component {
 public:
  // The share of the screen's pixel size a snapshot is taken at, in percent.
  static constexpr int SNAPSHOT_PERCENT = 35;
  static constexpr float SLIDE_SECONDS = 0.3f;

  // Finds "Panels", "PanelA" and "PanelB".
  void Awake() override;
  // Keeps the root and the camera manager and hides the panels; called once at start.
  void Init(Core::MainManager* mainManager);
  // Sizes the panels to the camera's view and makes the two snapshot textures, once.
  void InitElements();
  // Shows or hides both panels.
  void SetPanelsVisible(bool isVisible);
  // Snapshots the old screen, lets the caller swap, snapshots the new one, lets the caller
  // hide it, slides both pictures and then lets the caller show the new screen again.
  void StartTransition(Constants::ScreenTransitionDirection transitionDirection, std::function<void()> onScreenASnapDone,
                       std::function<void()> onScreenBSnapDone, std::function<void()> onTransitionAnimComplete);
  // Whether a slide is running, from its first snapshot to its last callback.
  bool IsTransitioning() const { return isTransitioning; }

  Core::MainManager* mainManager = nullptr;
  CameraManager* cameraManager = nullptr;
  Platform::GameObject* panelsContainer = nullptr;
  Platform::GameObject* panelATransform = nullptr;
  Platform::GameObject* panelBTransform = nullptr;
  Platform::TexturePtr renderTextureA;
  Platform::TexturePtr renderTextureB;
  Platform::Camera* mainCamera = nullptr;
  float camWidth = 0;

 private:
  // Renders the camera into the texture, when both are there.
  void Snapshot(const Platform::TexturePtr& texture);

  bool isTransitioning = false;
};

}  // namespace Tessarine::Core
